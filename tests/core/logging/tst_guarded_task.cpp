/*
 * Each row starts a coroutine that either finishes or throws, hands it to runGuarded without
 * awaiting it, then polls the session log until the expected failure text appears. The fixture and
 * logger are set up anew around every row, so the crash log count covers that row alone.
 */
#include "core/common/Errors.h"
#include "core/common/GuardedTask.h"
#include "core/logging/LoggerFixture.h"

#include <QCoro/QCoroTimer>
#include <QTest>

#include <chrono>
#include <optional>

using namespace quorvel;
using namespace std::chrono_literals;
using test::LoggerFixture;

namespace {

enum class Outcome { completes, throwsAfterWaiting, throwsBeforeWaiting, throwsNonStandard };

// The body runs eagerly up to the first co_await. An exception from throwsBeforeWaiting is
// therefore already stored in the task when runGuarded receives it, while the other outcomes need
// the event loop to fire the timer.
QCoro::Task<void> work(Outcome outcome, bool *finished)
{
    if (outcome == Outcome::throwsBeforeWaiting)
        throw ArgumentError(QStringLiteral("Tag name cannot be empty."));
    co_await QCoro::sleepFor(5ms);
    if (outcome == Outcome::throwsAfterWaiting)
        throw StateError(QStringLiteral("Labels storage unavailable."));
    if (outcome == Outcome::throwsNonStandard)
        throw 42;
    *finished = true;
}

} // namespace

class TestGuardedTask : public QObject
{
    Q_OBJECT

private:
    std::optional<LoggerFixture> m_fixture;

private Q_SLOTS:
    void init()
    {
        // The fixture has to exist before the logger starts, and cleanup destroys it after each
        // row.
        m_fixture.emplace();
        AppLogger::init();
    }
    void cleanup() { m_fixture.reset(); }

    void failuresOfUnawaitedWorkAreLogged_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<QString>("errorText");
        // An empty errorText marks the row where no failure is expected.
        QTest::newRow("completes") << Outcome::completes << QString();
        QTest::newRow("throws after waiting") << Outcome::throwsAfterWaiting
                                              << QStringLiteral("Labels storage unavailable.");
        QTest::newRow("throws before waiting") << Outcome::throwsBeforeWaiting
                                               << QStringLiteral("Tag name cannot be empty.");
        QTest::newRow("throws a non-standard value") << Outcome::throwsNonStandard << QStringLiteral("unknown exception");
    }
    void failuresOfUnawaitedWorkAreLogged()
    {
        QFETCH(Outcome, outcome);
        QFETCH(QString, errorText);
        bool finished = false;

        runGuarded(work(outcome, &finished), QStringLiteral("saving a tag"));

        const QString sessionLog = *AppLogger::logFilePath();
        const QString expected = QStringLiteral("ERROR: ") + errorText + QStringLiteral("\nin background task: saving a tag\n");
        // For the success row, waiting on finished comes first; checking the log sooner would pass
        // before the coroutine had resumed.
        if (errorText.isEmpty()) {
            QTRY_VERIFY(finished);
            QVERIFY(!LoggerFixture::readText(sessionLog).contains(QStringLiteral("[ERROR]")));
            QVERIFY(LoggerFixture::crashLogs(m_fixture->logsDir()).isEmpty());
            return;
        }
        QTRY_VERIFY(LoggerFixture::readText(sessionLog).contains(expected));
        QVERIFY(LoggerFixture::readText(sessionLog).contains(QStringLiteral("unhandled error reached the guarded scope")));
        QCOMPARE(LoggerFixture::crashLogs(m_fixture->logsDir()).size(), 1);
        // Still false because each throw leaves work before its last statement.
        QVERIFY(!finished);
    }
};

QTEST_GUILESS_MAIN(TestGuardedTask)
#include "tst_guarded_task.moc"
