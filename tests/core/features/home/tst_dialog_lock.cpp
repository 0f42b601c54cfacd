/*
 * Checks that the open flag lets one dialog action run at a time, and that it is cleared when the
 * action returns or throws. Actions are coroutines that wait on a fake dialog, and observe()
 * records how the task from runLocked() ended. QCoro tasks start at once and closing the fake
 * dialog resumes its waiter directly, so the tests run step by step without an event loop. Outcome
 * and dialog objects must outlive the coroutines that point at them.
 */
#include "core/ui_state/DialogOpenFlag.h"

#include <QSignalSpy>
#include <QTest>
#include <coroutine>
#include <stdexcept>

using namespace quorvel;

namespace {

// A dialog that stays open until the test closes it. The coroutine library copies what it awaits, so the awaiter
// only points at the dialog.
class PendingDialog
{
public:
    struct Awaiter
    {
        PendingDialog *dialog;
        bool await_ready() const noexcept { return dialog->m_closed; }
        // There is room for one waiter; a second coroutine awaiting the same dialog would replace
        // the first, which would then never be resumed.
        void await_suspend(std::coroutine_handle<> waiting) { dialog->m_waiting = waiting; }
        void await_resume() const noexcept {}
    };
    Awaiter closed() { return Awaiter{this}; }

    void close()
    {
        m_closed = true;
        // The handle is taken out before resuming, so a second close() resumes nothing. The waiter
        // runs inside this call up to its next suspension or its end.
        if (const std::coroutine_handle<> waiting = std::exchange(m_waiting, {})) {
            waiting.resume();
        }
    }

private:
    bool m_closed = false;
    std::coroutine_handle<> m_waiting;
};

// An empty value after finishing means that the task threw. For a task that itself returns an
// optional there are two layers: the outer one says a result arrived, the inner one is that
// result.
template <typename T> struct Outcome
{
    bool finished = false;
    std::optional<T> value;
    QString error;
};

// The callers drop the returned task; the coroutine still runs to its end and owns the observed
// task, which was moved into its frame.
template <typename T> QCoro::Task<void> observe(QCoro::Task<T> task, Outcome<T> *outcome)
{
    try {
        outcome->value = co_await std::move(task);
    } catch (const std::exception &error) {
        outcome->error = QString::fromUtf8(error.what());
    }
    outcome->finished = true;
}

using IntResult = std::optional<int>;

static_assert(
    std::is_same_v<decltype(std::declval<DialogOpenFlag &>().runLocked(std::declval<QCoro::Task<int> (*)()>())),
                   QCoro::Task<std::optional<int>>>);
// A dialog that may close without a result does not nest "nothing" in "nothing".
static_assert(std::is_same_v<decltype(std::declval<DialogOpenFlag &>().runLocked(
                                 std::declval<QCoro::Task<std::optional<QString>> (*)()>())),
                             QCoro::Task<std::optional<QString>>>);
// An action without a result has nothing to wrap in an optional, so a bool tells whether it ran.
static_assert(
    std::is_same_v<decltype(std::declval<DialogOpenFlag &>().runLocked(std::declval<QCoro::Task<void> (*)()>())),
                   QCoro::Task<bool>>);

} // namespace

class TestDialogLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void holdsTheFlagWhileTheActionRuns()
    {
        DialogOpenFlag flag;
        QSignalSpy changes(&flag, &DialogOpenFlag::openChanged);
        PendingDialog dialog;
        Outcome<IntResult> outcome;
        observe(flag.runLocked([&dialog]() -> QCoro::Task<int> {
            co_await dialog.closed();
            co_return 42;
        }),
                &outcome);

        QVERIFY(flag.isOpen());
        QVERIFY(!outcome.finished);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.at(0).at(0).toBool(), true);

        // By the time close() returns, the action, runLocked() and observe() have all completed,
        // so the checks need no waiting.
        dialog.close();
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.value, std::optional<IntResult>(42));
        QVERIFY(!flag.isOpen());
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(1).at(0).toBool(), false);
    }

    // Two clicks in a row: the second finds the flag set before the first dialog has even been shown.
    void secondRequestIsDropped()
    {
        DialogOpenFlag flag;
        PendingDialog first;
        int opened = 0;
        // The coroutine reads the captured counter after it resumes, so this closure must outlive
        // it. That is why it is a named local and the lambdas given to runLocked() just call it.
        const auto openDialog = [&opened](PendingDialog &dialog) -> QCoro::Task<int> {
            ++opened;
            co_await dialog.closed();
            co_return opened;
        };
        Outcome<IntResult> firstOutcome;
        Outcome<IntResult> secondOutcome;
        observe(flag.runLocked([&] { return openDialog(first); }), &firstOutcome);
        PendingDialog second;
        observe(flag.runLocked([&] { return openDialog(second); }), &secondOutcome);

        QCOMPARE(opened, 1);
        QVERIFY(secondOutcome.finished);
        // A refused request finishes normally with an empty inner optional; it neither throws nor
        // waits for the first dialog.
        QCOMPARE(secondOutcome.value, std::optional<IntResult>(IntResult()));
        QVERIFY(flag.isOpen());

        first.close();
        QCOMPARE(firstOutcome.value, std::optional<IntResult>(1));
        Outcome<IntResult> thirdOutcome;
        PendingDialog third;
        // The flag is free again after the first dialog closed, so this action runs and raises the
        // counter to 2.
        observe(flag.runLocked([&] { return openDialog(third); }), &thirdOutcome);
        QCOMPARE(opened, 2);
        third.close();
        QCOMPARE(thirdOutcome.value, std::optional<IntResult>(2));
    }

    void failureClearsTheFlagAndTravelsOn_data()
    {
        QTest::addColumn<bool>("afterWaiting");
        QTest::newRow("before the dialog shows") << false;
        QTest::newRow("while the dialog is open") << true;
    }
    void failureClearsTheFlagAndTravelsOn()
    {
        QFETCH(bool, afterWaiting);
        DialogOpenFlag flag;
        PendingDialog dialog;
        Outcome<IntResult> outcome;
        // With afterWaiting false the exception is thrown before the first suspension, within the
        // call itself; otherwise it is thrown when close() resumes the action. Both must end in
        // the same state.
        observe(flag.runLocked([&]() -> QCoro::Task<int> {
            if (afterWaiting) {
                co_await dialog.closed();
            }
            throw std::runtime_error("dialog failed");
        }),
                &outcome);
        if (afterWaiting) {
            QVERIFY(flag.isOpen());
            dialog.close();
        }
        QVERIFY(outcome.finished);
        QCOMPARE(outcome.error, QStringLiteral("dialog failed"));
        QVERIFY(!outcome.value.has_value());
        QVERIFY(!flag.isOpen());
    }

    void resultsWithoutAValue()
    {
        DialogOpenFlag flag;
        Outcome<std::optional<QString>> closed;
        observe(flag.runLocked([]() -> QCoro::Task<std::optional<QString>> { co_return std::nullopt; }), &closed);
        QVERIFY(closed.finished);
        // The outer optional is set because the task delivered a result; the inner one is empty
        // because the dialog gave none.
        QCOMPARE(closed.value, std::optional<std::optional<QString>>(std::optional<QString>()));

        Outcome<bool> ran;
        observe(flag.runLocked([]() -> QCoro::Task<void> { co_return; }), &ran);
        QCOMPARE(ran.value, std::optional<bool>(true));

        // Sets the flag without any action running, so the next request is refused.
        const std::optional<DialogOpenFlag::Hold> hold = flag.tryHold();
        QVERIFY(hold.has_value());
        Outcome<bool> refused;
        observe(flag.runLocked([]() -> QCoro::Task<void> { co_return; }), &refused);
        QCOMPARE(refused.value, std::optional<bool>(false));
    }

    void holdsAreExclusive()
    {
        DialogOpenFlag flag;
        {
            std::optional<DialogOpenFlag::Hold> hold = flag.tryHold();
            QVERIFY(hold.has_value());
            QVERIFY(!flag.tryHold().has_value());
            // A moved-from hold releases nothing; the flag stays set until the last owner goes.
            std::optional<DialogOpenFlag::Hold> moved(std::move(*hold));
            // The optional still contains the moved-from hold, and destroying that must not clear
            // the flag that the new owner keeps.
            hold.reset();
            QVERIFY(flag.isOpen());
        }
        QVERIFY(!flag.isOpen());
        // The flag can be taken again after release; this temporary hold gives it up at the end of
        // the statement.
        QVERIFY(flag.tryHold().has_value());
    }
};

QTEST_GUILESS_MAIN(TestDialogLock)
#include "tst_dialog_lock.moc"
