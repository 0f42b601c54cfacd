#pragma once

#include "core/common/Clock.h"
#include "core/features/phrases/statistics/PhraseUsageRange.h"

#include <QDateTime>
#include <QList>
#include <QStringList>
#include <memory>

namespace quorvel {

// The points of the usage chart: one count and one axis label per bucket. Both are empty when
// there is no history at all.
struct PhraseUsageSeries
{
    QList<int> counts;
    QStringList labels;

    // Something to draw: at least one bucket holds a use.
    [[nodiscard]] bool hasUses() const;

    friend bool operator==(const PhraseUsageSeries &, const PhraseUsageSeries &) = default;
};

// Counts a phrase's uses (milliseconds since the epoch, in any order) over calendar-aligned
// windows that end now. All moments are local; days and hours are fixed spans of 24 hours and one
// hour counted from the window start, months are calendar months.
class PhraseUsageStatistics
{
public:
    explicit PhraseUsageStatistics(std::shared_ptr<const Clock> clock);

    [[nodiscard]] PhraseUsageSeries buildUsageSeries(const QList<qint64> &history, PhraseUsageRange range) const;
    // Uses in the last `days` times 24 hours, counted back from this very moment.
    [[nodiscard]] int countInDays(const QList<qint64> &history, int days) const;

    // The start of the first bucket of the range's window for the present moment `now`.
    [[nodiscard]] static QDateTime windowStart(PhraseUsageRange range, const QDateTime &now);
    [[nodiscard]] static QDateTime bucketStart(PhraseUsageRange range, const QDateTime &windowStart, int index);
    // The axis label of a bucket that starts at `start`, in Russian.
    [[nodiscard]] static QString bucketLabel(PhraseUsageRange range, const QDateTime &start);

private:
    std::shared_ptr<const Clock> m_clock;
};

} // namespace quorvel
