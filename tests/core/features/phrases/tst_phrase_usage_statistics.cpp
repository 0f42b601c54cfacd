/*
 * Checks how a phrase's usage history, a list of millisecond timestamps, is turned into what the
 * statistics views show. PhraseUsageStatistics places entries in hour, day or month buckets of a
 * window that ends with the present one, and counts uses in the last days; UsageChartScale derives
 * axis values from such counts, and usageHistoryRows() makes numbered text rows. The clock is set
 * to one fixed moment before each test, so expected buckets and labels can be written out. All
 * expectations are in local time and rely on the zone that main() sets first.
 */
#include "core/features/phrases/statistics/PhraseUsageSeries.h"
#include "core/features/phrases/statistics/UsageChartScale.h"
#include "core/features/phrases/statistics/UsageHistoryRows.h"
#include "support/FixedClock.h"

#include <QTest>
#include <numeric>

using namespace quorvel;

// Lets the enum travel through QVariant, which QTest uses for data columns. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(quorvel::PhraseUsageRange)

namespace {

constexpr qint64 hourMs = 3'600'000;
constexpr qint64 dayMs = 24 * hourMs;

QDateTime local(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}

// Tuesday, 18 March 2025, 14:35:20.
QDateTime now()
{
    return local(2025, 3, 18, 14, 35, 20);
}

// Both ends are included, so 17 to 28 gives twelve labels.
QStringList numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n) {
        list.append(QString::number(n));
    }
    return list;
}

// Wraps past midnight and pads to two digits: 24 hours from 15 run 15 to 23, then 00 to 14.
QStringList hours(int from, int count)
{
    QStringList list;
    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("%1").arg((from + i) % 24, 2, 10, QLatin1Char('0')));
    }
    return list;
}

} // namespace

class TestPhraseUsageStatistics : public QObject
{
    Q_OBJECT

    std::shared_ptr<test::FixedClock> m_clock;
    std::unique_ptr<PhraseUsageStatistics> m_statistics;

private Q_SLOTS:
    // The statistics object shares this clock, so a test can still move it after construction.
    void init()
    {
        m_clock = std::make_shared<test::FixedClock>();
        m_clock->setLocal(now());
        m_statistics = std::make_unique<PhraseUsageStatistics>(m_clock);
    }

    // A window includes the current hour, day or month as its last bucket, so its start lies one
    // bucket less than its length back. At 14:35 the 24 hours begin at 15:00 yesterday, 7 days
    // begin six days ago, and 30 days begin 29 days ago, on 17 February. All time covers twelve
    // calendar months and starts on the first of a month, even when today is the 31st.
    void windowStart_data()
    {
        QTest::addColumn<PhraseUsageRange>("range");
        QTest::addColumn<QDateTime>("present");
        QTest::addColumn<QDateTime>("start");
        QTest::newRow("day at 14:35") << PhraseUsageRange::day << now() << local(2025, 3, 17, 15);
        QTest::newRow("day on the hour") << PhraseUsageRange::day << local(2025, 3, 18, 9) << local(2025, 3, 17, 10);
        QTest::newRow("week") << PhraseUsageRange::week << now() << local(2025, 3, 12);
        QTest::newRow("month") << PhraseUsageRange::month << now() << local(2025, 2, 17);
        QTest::newRow("all time in March") << PhraseUsageRange::allTime << now() << local(2024, 4, 1);
        QTest::newRow("all time in January")
            << PhraseUsageRange::allTime << local(2025, 1, 31, 23, 59) << local(2024, 2, 1);
        QTest::newRow("all time in December") << PhraseUsageRange::allTime << local(2024, 12, 1) << local(2024, 1, 1);
    }
    void windowStart()
    {
        QFETCH(PhraseUsageRange, range);
        QFETCH(QDateTime, present);
        QFETCH(QDateTime, start);
        QCOMPARE(PhraseUsageStatistics::windowStart(range, present), start);
    }

    void labels_data()
    {
        QTest::addColumn<PhraseUsageRange>("range");
        QTest::addColumn<QStringList>("labels");
        // Months stand alone ("март", not "мар."), April of last year to this March.
        QTest::newRow("all time") << PhraseUsageRange::allTime
                                  << QStringList{
                                         QStringLiteral("апр."), QStringLiteral("май"),   QStringLiteral("июнь"),
                                         QStringLiteral("июль"), QStringLiteral("авг."),  QStringLiteral("сент."),
                                         QStringLiteral("окт."), QStringLiteral("нояб."), QStringLiteral("дек."),
                                         QStringLiteral("янв."), QStringLiteral("февр."), QStringLiteral("март")};
        // Twelve days of February, which has 28 in 2025, and eighteen of March make the 30
        // buckets.
        QTest::newRow("month") << PhraseUsageRange::month << numbers(17, 28) + numbers(1, 18);
        // From Wednesday, 12 March, to the present Tuesday: the week rolls and does not begin on a
        // fixed weekday.
        QTest::newRow("week") << PhraseUsageRange::week
                              << QStringList{QStringLiteral("ср"), QStringLiteral("чт"), QStringLiteral("пт"),
                                             QStringLiteral("сб"), QStringLiteral("вс"), QStringLiteral("пн"),
                                             QStringLiteral("вт")};
        QTest::newRow("day") << PhraseUsageRange::day << hours(15, 24);
    }
    void labels()
    {
        QFETCH(PhraseUsageRange, range);
        QFETCH(QStringList, labels);
        // One use is needed, as an empty history yields no labels at all.
        const PhraseUsageSeries series = m_statistics->buildUsageSeries({now().toMSecsSinceEpoch()}, range);
        QCOMPARE(series.labels, labels);
        QCOMPARE(series.counts.size(), labels.size());
    }

    // The start of a window belongs to it and the end does not: 15:00 yesterday is bucket 0, one
    // millisecond earlier is not counted, and neither is 15:00 today.
    void entryLandsInItsBucket_data()
    {
        QTest::addColumn<PhraseUsageRange>("range");
        QTest::addColumn<QDateTime>("entry");
        QTest::addColumn<int>("bucket"); // -1: not counted
        const PhraseUsageRange day = PhraseUsageRange::day;
        QTest::newRow("day: 14:59 yesterday") << day << local(2025, 3, 17, 14, 59) << -1;
        QTest::newRow("day: just before start") << day << local(2025, 3, 17, 14, 59, 59, 999) << -1;
        QTest::newRow("day: at start") << day << local(2025, 3, 17, 15) << 0;
        QTest::newRow("day: next hour") << day << local(2025, 3, 17, 16, 30) << 1;
        QTest::newRow("day: this hour") << day << local(2025, 3, 18, 14, 0) << 23;
        QTest::newRow("day: right now") << day << now() << 23;
        // This would be bucket 24 of 24. It has the same hour as bucket 0 and must not be counted
        // there.
        QTest::newRow("day: next hour ahead") << day << local(2025, 3, 18, 15) << -1;
        const PhraseUsageRange week = PhraseUsageRange::week;
        QTest::newRow("week: before start") << week << local(2025, 3, 11, 23, 59, 59, 999) << -1;
        QTest::newRow("week: at start") << week << local(2025, 3, 12) << 0;
        QTest::newRow("week: end of first day") << week << local(2025, 3, 12, 23, 59, 59, 999) << 0;
        QTest::newRow("week: 24 hours after start") << week << local(2025, 3, 13) << 1;
        QTest::newRow("week: today") << week << local(2025, 3, 18, 8) << 6;
        QTest::newRow("week: tomorrow") << week << local(2025, 3, 19, 0) << -1;
        const PhraseUsageRange month = PhraseUsageRange::month;
        QTest::newRow("month: before start") << month << local(2025, 2, 16, 23, 59) << -1;
        QTest::newRow("month: at start") << month << local(2025, 2, 17) << 0;
        // Bucket 11 is 28 February, so 1 March is bucket 12.
        QTest::newRow("month: first of March") << month << local(2025, 3, 1, 12) << 12;
        QTest::newRow("month: today") << month << local(2025, 3, 18, 10) << 29;
        const PhraseUsageRange allTime = PhraseUsageRange::allTime;
        QTest::newRow("all time: before start") << allTime << local(2024, 3, 31, 23, 59) << -1;
        QTest::newRow("all time: at start") << allTime << local(2024, 4, 1) << 0;
        // April is bucket 0, so December is bucket 8.
        QTest::newRow("all time: December") << allTime << local(2024, 12, 15) << 8;
        QTest::newRow("all time: this month") << allTime << local(2025, 3, 1) << 11;
        QTest::newRow("all time: next month") << allTime << local(2025, 4, 1) << -1;
    }
    void entryLandsInItsBucket()
    {
        QFETCH(PhraseUsageRange, range);
        QFETCH(QDateTime, entry);
        QFETCH(int, bucket);
        // A second use far in the past never shows in any window.
        const QList<qint64> history{local(2001, 1, 1).toMSecsSinceEpoch(), entry.toMSecsSinceEpoch()};
        const PhraseUsageSeries series = m_statistics->buildUsageSeries(history, range);
        QCOMPARE(series.counts.size(), phraseUsageBucketCount(range));
        // The sum also catches an entry counted twice or in a wrong bucket, and the old entry
        // leaking in. Counts keep their full length even when no use falls in the window.
        QCOMPARE(std::accumulate(series.counts.cbegin(), series.counts.cend(), 0), bucket < 0 ? 0 : 1);
        QCOMPARE(series.hasUses(), bucket >= 0);
        if (bucket >= 0) {
            QCOMPARE(series.counts.at(bucket), 1);
        }
    }

    void countsAddUpPerBucket()
    {
        const qint64 n = now().toMSecsSinceEpoch();
        // Unordered on purpose: nothing may depend on the order of the history.
        const QList<qint64> history{n - 2 * dayMs, n - 10, n - 2 * dayMs - 5, n - 40 * dayMs, n};
        const PhraseUsageSeries week = m_statistics->buildUsageSeries(history, PhraseUsageRange::week);
        // Two days ago is 16 March, bucket 4, and today is bucket 6, with two uses each. The use
        // 40 days back, on 6 February, lies outside the week but is the single one in bucket 10 of
        // all time.
        QCOMPARE(week.counts, QList<int>({0, 0, 0, 0, 2, 0, 2}));
        const PhraseUsageSeries allTime = m_statistics->buildUsageSeries(history, PhraseUsageRange::allTime);
        QCOMPARE(allTime.counts, QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4}));
    }

    // Without any history both lists are empty, whereas a history whose uses all lie outside the
    // window gives a full list of zeros.
    void emptyHistoryHasNoSeries()
    {
        for (const PhraseUsageRange range : phraseUsageRanges()) {
            const PhraseUsageSeries series = m_statistics->buildUsageSeries({}, range);
            QVERIFY(series.counts.isEmpty());
            QVERIFY(series.labels.isEmpty());
            QVERIFY(!series.hasUses());
        }
    }

    // The span is counted back from the present moment, not from midnight as in the week window.
    // Its far edge is included to the millisecond, and entries later than now count as well.
    void countInDays_data()
    {
        QTest::addColumn<qint64>("offsetMs"); // relative to now
        QTest::addColumn<int>("in7");
        QTest::addColumn<int>("in30");
        QTest::newRow("just now") << qint64(0) << 1 << 1;
        QTest::newRow("exactly 7 days ago") << -7 * dayMs << 1 << 1;
        QTest::newRow("7 days and 1 ms ago") << -7 * dayMs - 1 << 0 << 1;
        QTest::newRow("exactly 30 days ago") << -30 * dayMs << 0 << 1;
        QTest::newRow("30 days and 1 ms ago") << -30 * dayMs - 1 << 0 << 0;
        QTest::newRow("from the future") << dayMs << 1 << 1;
    }
    void countInDays()
    {
        QFETCH(qint64, offsetMs);
        QFETCH(int, in7);
        QFETCH(int, in30);
        // A sub-millisecond clock: "now" is rounded down to the millisecond.
        m_clock->advance(999);
        // If the extra 999 microseconds counted, the entry exactly 7 days old would fall just
        // outside the span.
        const QList<qint64> history{now().toMSecsSinceEpoch() + offsetMs};
        QCOMPARE(m_statistics->countInDays(history, 7), in7);
        QCOMPARE(m_statistics->countInDays(history, 30), in30);
        QCOMPARE(m_statistics->countInDays({}, 7), 0);
    }

    // The maximum is the largest count, or 1 when there is none above zero, so the axis never has
    // zero height. The labelled buckets fit a step of the bucket count divided by six and rounded
    // up: 30 buckets give a step of 5, and 7 give a step of 2, so at most six labels appear.
    void chartScale_data()
    {
        QTest::addColumn<QList<double>>("counts");
        QTest::addColumn<double>("maximum");
        QTest::addColumn<QList<int>>("labelled");
        QTest::newRow("one use in 12 months")
            << QList<double>({0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}) << 1.0 << QList<int>({0, 2, 4, 6, 8, 10});
        QTest::newRow("all zero") << QList<double>(7, 0.0) << 1.0 << QList<int>({0, 2, 4, 6});
        QTest::newRow("30 days") << QList<double>(30, 6.0) << 6.0 << QList<int>({0, 5, 10, 15, 20, 25});
        QTest::newRow("24 hours") << QList<double>(24, 2.5) << 2.5 << QList<int>({0, 4, 8, 12, 16, 20});
        QTest::newRow("six buckets") << QList<double>({3, 9, 0, 0, 0, 1}) << 9.0 << QList<int>({0, 1, 2, 3, 4, 5});
        QTest::newRow("nothing") << QList<double>() << 1.0 << QList<int>();
    }
    void chartScale()
    {
        QFETCH(QList<double>, counts);
        QFETCH(double, maximum);
        QFETCH(QList<int>, labelled);
        const UsageChartScale scale(counts, int(counts.size()));
        QCOMPARE(scale.maximum(), maximum);
        // Three equal steps make four grid lines: a maximum of 9 gives 0, 3, 6 and 9.
        QCOMPARE(scale.gridInterval(), maximum / 3);
        QCOMPARE(scale.gridValues(), QList<double>({0, maximum / 3, 2 * maximum / 3, maximum}));
        QCOMPARE(scale.labelIndices(), labelled);
    }

    // Rows run from newest to oldest, but numbers count from the oldest use, so the top row
    // carries the total, here 3. The input is out of order on purpose to show that the rows are
    // sorted.
    void historyRowsNumberNewestFirst()
    {
        const QDateTime first = local(2025, 3, 1, 9, 15);
        const QDateTime second = local(2025, 3, 2, 18, 40);
        const QDateTime third = local(2025, 3, 17, 0, 5);
        const QList<UsageHistoryRow> rows =
            usageHistoryRows({second.toMSecsSinceEpoch(), third.toMSecsSinceEpoch(), first.toMSecsSinceEpoch()});
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0), (UsageHistoryRow{third.toMSecsSinceEpoch(), 3, QStringLiteral("17.03.2025 00:05"),
                                              QStringLiteral("Запись #3")}));
        QCOMPARE(rows.at(1).title, QStringLiteral("02.03.2025 18:40"));
        QCOMPARE(rows.at(1).subtitle, QStringLiteral("Запись #2"));
        QCOMPARE(rows.at(2).title, QStringLiteral("01.03.2025 09:15"));
        QCOMPARE(rows.at(2).subtitle, QStringLiteral("Запись #1"));
        QVERIFY(usageHistoryRows({}).isEmpty());
    }
};

// The zone must be in the environment before the first local time is computed, so it is set ahead
// of the application and the test object. In another zone a clock change could shift the two-day
// steps of the bucket tests off their expected hour.
int main(int argc, char *argv[])
{
    // A zone without daylight saving time, so that the fixed 24-hour spans meet local midnights.
    qputenv("TZ", QByteArrayLiteral("Europe/Moscow"));
    QCoreApplication app(argc, argv);
    TestPhraseUsageStatistics test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_phrase_usage_statistics.moc"
