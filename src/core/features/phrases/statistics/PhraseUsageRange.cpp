/*
 * Fixed tables for the chart ranges: selector order, label and number of buckets. The counts must
 * agree with PhraseUsageStatistics::windowStart, which goes back one bucket less than the count,
 * as the current one is included: 12 months here, 11 months back there.
 */
#include "core/features/phrases/statistics/PhraseUsageRange.h"

namespace quorvel {

const QList<PhraseUsageRange> &phraseUsageRanges()
{
    static const QList<PhraseUsageRange> ranges{PhraseUsageRange::allTime, PhraseUsageRange::month,
                                                PhraseUsageRange::week, PhraseUsageRange::day};
    return ranges;
}

QString phraseUsageRangeLabel(PhraseUsageRange range)
{
    switch (range) {
    case PhraseUsageRange::allTime:
        return QStringLiteral("За всё время");
    case PhraseUsageRange::month:
        return QStringLiteral("За месяц");
    case PhraseUsageRange::week:
        return QStringLiteral("За неделю");
    case PhraseUsageRange::day:
        return QStringLiteral("24 часа");
    }
    // Reached only by a value outside the enum.
    return {};
}

int phraseUsageBucketCount(PhraseUsageRange range)
{
    switch (range) {
    case PhraseUsageRange::allTime:
        return 12;
    case PhraseUsageRange::month:
        return 30;
    case PhraseUsageRange::week:
        return 7;
    case PhraseUsageRange::day:
        return 24;
    }
    return 0;
}

} // namespace quorvel
