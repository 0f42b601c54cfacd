/*
 * Turns use timestamps into the points of the usage chart. buildUsageSeries finds the window for
 * the current moment, labels each bucket from its start, then counts each entry in the bucket that
 * bucketIndex gives. windowStart, bucketStart and bucketIndex must agree on bucket widths, or uses
 * would be counted under the wrong label.
 */
#include "core/features/phrases/statistics/PhraseUsageSeries.h"

#include <QLocale>
#include <algorithm>

namespace quorvel {

namespace {

constexpr qint64 hourMs = 60LL * 60 * 1000;
constexpr qint64 dayMs = 24 * hourMs;

const QLocale &russianLocale()
{
    static const QLocale locale(QLocale::Russian, QLocale::Russia);
    return locale;
}

qint64 bucketWidthMs(PhraseUsageRange range)
{
    return range == PhraseUsageRange::day ? hourMs : dayMs;
}

// The bucket an entry falls into, or -1 before the window; may lie past the last bucket.
qint64 bucketIndex(PhraseUsageRange range, const QDateTime &start, qint64 entryMs)
{
    const qint64 startMs = start.toMSecsSinceEpoch();
    // Tested before dividing, because integer division rounds toward zero: an entry half an hour
    // before an hourly window would otherwise give 0 and count in the first bucket.
    if (entryMs < startMs) {
        return -1;
    }
    if (range != PhraseUsageRange::allTime) {
        return (entryMs - startMs) / bucketWidthMs(range);
    }
    const QDate entry = QDateTime::fromMSecsSinceEpoch(entryMs).date();
    const QDate first = start.date();
    // Calendar months apart, whatever their length: from April 2024 to March 2025 is 1 * 12 + (3 -
    // 4) = 11, the last of 12 buckets.
    return qint64(entry.year() - first.year()) * 12 + (entry.month() - first.month());
}

} // namespace

bool PhraseUsageSeries::hasUses() const
{
    return std::any_of(counts.cbegin(), counts.cend(), [](int count) { return count > 0; });
}

PhraseUsageStatistics::PhraseUsageStatistics(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

QDateTime PhraseUsageStatistics::windowStart(PhraseUsageRange range, const QDateTime &now)
{
    const QDateTime local = now.toLocalTime();
    const QDate today = local.date();
    switch (range) {
    case PhraseUsageRange::allTime:
        // Goes to the first of the month before stepping back, so no day has to be clamped to a
        // shorter month: 31 March 2025 gives 1 April 2024.
        return QDateTime(QDate(today.year(), today.month(), 1).addMonths(-11), QTime(0, 0));
    case PhraseUsageRange::month:
        // 29 days back plus today make 30 buckets. The product exceeds 32 bits, so `dayMs` has to
        // stay a qint64.
        return QDateTime(today, QTime(0, 0)).addMSecs(-29 * dayMs);
    case PhraseUsageRange::week:
        return QDateTime(today, QTime(0, 0)).addMSecs(-6 * dayMs);
    case PhraseUsageRange::day:
        // At 14:35 the window opens at 15:00 the day before, and the running hour is the 24th
        // bucket.
        return QDateTime(today, QTime(local.time().hour(), 0)).addMSecs(-23 * hourMs);
    }
    return local;
}

QDateTime PhraseUsageStatistics::bucketStart(PhraseUsageRange range, const QDateTime &windowStart, int index)
{
    if (range == PhraseUsageRange::allTime) {
        return QDateTime(windowStart.date().addMonths(index), QTime(0, 0));
    }
    return windowStart.addMSecs(index * bucketWidthMs(range));
}

QString PhraseUsageStatistics::bucketLabel(PhraseUsageRange range, const QDateTime &start)
{
    const QLocale &locale = russianLocale();
    switch (range) {
    case PhraseUsageRange::allTime:
        // Months stand alone on the axis: the nominative form ("март"), not the one used inside a date.
        return locale.standaloneMonthName(start.date().month(), QLocale::ShortFormat);
    case PhraseUsageRange::month:
        return QString::number(start.date().day());
    case PhraseUsageRange::week:
        return locale.dayName(start.date().dayOfWeek(), QLocale::ShortFormat);
    case PhraseUsageRange::day:
        return locale.toString(start.time(), QStringLiteral("HH"));
    }
    return {};
}

PhraseUsageSeries PhraseUsageStatistics::buildUsageSeries(const QList<qint64> &history, PhraseUsageRange range) const
{
    PhraseUsageSeries series;
    if (history.isEmpty()) {
        // No history gives empty lists, whereas a history wholly outside the window gives
        // zero-filled buckets with labels.
        return series;
    }
    const int buckets = phraseUsageBucketCount(range);
    // The clock is read once, so labels and counts share one window even if an hour or a day turns
    // meanwhile.
    const QDateTime start = windowStart(range, m_clock->nowLocal());
    series.counts.fill(0, buckets);
    series.labels.reserve(buckets);
    for (int i = 0; i < buckets; ++i) {
        series.labels.append(bucketLabel(range, bucketStart(range, start, i)));
    }
    for (const qint64 entry : history) {
        const qint64 index = bucketIndex(range, start, entry);
        // Entries from the future (the clock was set back) fall past the last bucket.
        if (index >= 0 && index < buckets) {
            ++series.counts[index];
        }
    }
    return series;
}

int PhraseUsageStatistics::countInDays(const QList<qint64> &history, int days) const
{
    if (history.isEmpty()) {
        return 0;
    }
    // A rolling limit, not midnight: at 14:35 with `days` = 1, a use at 14:40 yesterday counts and
    // one at 14:30 does not.
    const qint64 since = m_clock->nowMilliseconds() - qint64(days) * dayMs;
    return int(std::count_if(history.cbegin(), history.cend(), [since](qint64 entry) { return entry >= since; }));
}

} // namespace quorvel
