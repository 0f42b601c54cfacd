/*
 * Checks the conversion from microseconds to milliseconds with a clock fixed at a chosen value,
 * and that the real clock advances.
 */
#include "core/common/Clock.h"
#include "support/FixedClock.h"

#include <QTest>

using namespace quorvel;

class TestClock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void millisecondsRoundTowardMinusInfinity_data()
    {
        QTest::addColumn<qint64>("micros");
        QTest::addColumn<qint64>("millis");
        QTest::newRow("positive") << qint64(1'500'999) << qint64(1'500);
        QTest::newRow("exact") << qint64(2'000) << qint64(2);
        // Plain integer division would turn -1 / 1000 into 0, a moment after the one measured;
        // rounding down gives -1.
        QTest::newRow("before epoch") << qint64(-1) << qint64(-1);
        QTest::newRow("before epoch exact") << qint64(-3'000) << qint64(-3);
    }
    void millisecondsRoundTowardMinusInfinity()
    {
        QFETCH(qint64, micros);
        QFETCH(qint64, millis);
        test::FixedClock clock(micros);
        QCOMPARE(clock.nowMilliseconds(), millis);
        QCOMPARE(clock.nowLocal().toMSecsSinceEpoch(), millis);
    }

    void systemClockMovesForward()
    {
        SystemClock clock;
        const qint64 first = clock.nowMicroseconds();
        // Two quick readings may be equal when the system clock ticks coarsely, so this polls for
        // a later one.
        QTRY_VERIFY(clock.nowMicroseconds() > first);
    }
};

QTEST_GUILESS_MAIN(TestClock)
#include "tst_clock.moc"
