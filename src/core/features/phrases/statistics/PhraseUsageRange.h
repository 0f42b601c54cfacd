#pragma once

#include <QList>
#include <QString>

namespace quorvel {

// The time window of the usage chart, in the order of the selector.
enum class PhraseUsageRange { allTime, month, week, day };

[[nodiscard]] const QList<PhraseUsageRange> &phraseUsageRanges();
// The selector's text ("За всё время", ...).
[[nodiscard]] QString phraseUsageRangeLabel(PhraseUsageRange range);
// How many points the chart of the range has: months, days or hours.
[[nodiscard]] int phraseUsageBucketCount(PhraseUsageRange range);

} // namespace quorvel
