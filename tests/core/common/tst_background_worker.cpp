/*
 * Checks on which thread a job given to the worker runs, where the awaiting coroutine goes on, and
 * how results and errors come back. Small coroutines await one job each, and QCoro::waitFor runs
 * an event loop until they end, which is what lets a pool thread hand control back to the test's
 * thread.
 */
#include "core/common/BackgroundWorker.h"
#include "core/common/Errors.h"

#include <QTest>
#include <QThread>

#include <thread>

using namespace quorvel;

namespace {

// Takes the worker by value, so that the coroutine frame owns a copy while it is suspended; the
// callers pass temporaries.
QCoro::Task<std::pair<QThread *, QThread *>> threadsOfOneJob(BackgroundWorker worker)
{
    QThread *worked = co_await worker.run([] { return QThread::currentThread(); });
    co_return std::pair<QThread *, QThread *>(worked, QThread::currentThread());
}

QCoro::Task<QString> messageOfFailingJob(BackgroundWorker worker)
{
    try {
        co_await worker.run([]() -> int { throw FormatError(QStringLiteral("Invalid json")); });
    } catch (const FormatError &error) {
        co_return error.message();
    }
    // Reached when no error arrived; the empty text then fails the caller's comparison.
    co_return QString();
}

} // namespace

class TestBackgroundWorker : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runsOffTheCallingThreadAndComesBack()
    {
        QThreadPool pool;
        const auto [worked, resumed] = QCoro::waitFor(threadsOfOneJob(BackgroundWorker(&pool)));
        QVERIFY(worked != QThread::currentThread());
        QCOMPARE(resumed, QThread::currentThread());
    }

    void withoutAPoolRunsOnTheCallingThread()
    {
        const auto [worked, resumed] = QCoro::waitFor(threadsOfOneJob(BackgroundWorker(nullptr)));
        QCOMPARE(worked, QThread::currentThread());
        QCOMPARE(resumed, QThread::currentThread());
    }

    void withoutAnEventLoopRunsOnTheCallingThread()
    {
        QThreadPool pool;
        // Both flags start at the opposite of what is expected, so the checks fail if the thread
        // body never sets them.
        bool startable = true;
        bool ready = false;
        // A plain std::thread has no event loop to resume a coroutine on, so the job must be
        // finished when run() returns. Reading the flags after join() needs no further locking.
        std::thread plain([&] {
            const BackgroundWorker worker(&pool);
            startable = worker.canStartJobs();
            auto task = worker.run([] { return 7; });
            ready = task.isReady();
        });
        plain.join();
        QVERIFY(!startable);
        QVERIFY(ready);
    }

    void passesTheJobsErrorOnUnchanged_data()
    {
        QTest::addColumn<bool>("withPool");
        QTest::newRow("worker") << true;
        QTest::newRow("calling thread") << false;
    }

    void passesTheJobsErrorOnUnchanged()
    {
        QFETCH(bool, withPool);
        QThreadPool pool;
        const BackgroundWorker worker(withPool ? &pool : nullptr);
        QCOMPARE(QCoro::waitFor(messageOfFailingJob(worker)), QStringLiteral("Invalid json"));
    }

    void runsJobsWithoutAResult()
    {
        QThreadPool pool;
        // Atomic because the job increments it on a pool thread while the test reads it on its
        // own.
        std::atomic<int> calls = 0;
        QCoro::waitFor(BackgroundWorker(&pool).run([&calls] { ++calls; }));
        QCOMPARE(calls.load(), 1);
    }
};

QTEST_GUILESS_MAIN(TestBackgroundWorker)
#include "tst_background_worker.moc"
