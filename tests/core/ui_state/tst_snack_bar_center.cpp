/*
 * Tests the queueing and expiry of short automatic notices and of persistent ones that wait to be
 * closed. Most tests drive the centre through a fixture whose timers fire when the test moves a
 * manual clock, so expiry is checked to the millisecond without waiting. What is shown is read
 * back from the centre's published state, and a recording presenter counts how the centre
 * attaches, detaches and wakes it. The last test uses the default centre and a real event loop
 * instead.
 */
#include "core/ui_state/SnackBarCenter.h"

#include <QSignalSpy>
#include <QTest>

#include <map>

using namespace quorvel;
using namespace std::chrono_literals;

namespace {

// Timers that fire only when the test moves time forward.
class ManualTimers final : public SnackTimerFactory
{
public:
    // The due time counts from the manual clock, not from real time. The returned handle cancels
    // the timer when it is destroyed.
    std::unique_ptr<SnackTimer> start(std::chrono::milliseconds duration, std::function<void()> onTimeout) override
    {
        const int id = m_nextId++;
        m_pending.emplace(id, Pending{m_now + duration, std::move(onTimeout)});
        return std::make_unique<Handle>(this, id);
    }

    void advanceTo(std::chrono::milliseconds time)
    {
        // Fires one timer per round, the earliest due first, and then searches again from the
        // start, because a callback may start or cancel other timers. On equal due times the
        // strict comparison keeps the lower id, so timers fire in the order they were started.
        while (true) {
            auto due = m_pending.end();
            for (auto it = m_pending.begin(); it != m_pending.end(); ++it) {
                if (it->second.due <= time && (due == m_pending.end() || it->second.due < due->second.due)) {
                    due = it;
                }
            }
            if (due == m_pending.end()) {
                break;
            }
            // The clock stands at the timer's own due time during its callback, so a timer started
            // there counts from that moment and may still fire in this same call.
            m_now = due->second.due;
            // The callback is moved out and its entry erased before the call: it may destroy its
            // own handle, whose erase by id then finds nothing and does no harm.
            auto callback = std::move(due->second.callback);
            m_pending.erase(due);
            callback();
        }
        m_now = time;
    }

    // Timers that have neither fired nor been cancelled; the tests use it to see that a removed
    // notice leaves no timer behind.
    [[nodiscard]] int pendingCount() const { return int(m_pending.size()); }

private:
    struct Pending
    {
        std::chrono::milliseconds due;
        std::function<void()> callback;
    };
    class Handle final : public SnackTimer
    {
    public:
        Handle(ManualTimers *owner, int id) : m_owner(owner), m_id(id) {}
        ~Handle() override { m_owner->m_pending.erase(m_id); }

    private:
        // Not owned: the factory has to outlive its handles, since their destructor reaches into
        // its map.
        ManualTimers *m_owner;
        int m_id;
    };

    std::chrono::milliseconds m_now{0};
    int m_nextId = 0;
    std::map<int, Pending> m_pending;
};

class RecordingPresenter final : public SnackPresenter
{
public:
    void attach(SnackPresenterBinding binding) override
    {
        ++attachCount;
        this->binding = std::move(binding);
    }
    void detach() override
    {
        ++detachCount;
        // Drops the state pointer and the close actions, so nothing of the old centre can be used
        // through this presenter.
        binding = {};
    }
    void ensureAttached() override { ++ensureCount; }

    SnackPresenterBinding binding;
    int attachCount = 0;
    int detachCount = 0;
    int ensureCount = 0;
};

struct Fixture
{
    // The centre owns the factory; this plain pointer stays valid as long as the centre does. It
    // is declared first because the centre's initialiser reads it.
    ManualTimers *timers = new ManualTimers;
    SnackBarCenter center{std::unique_ptr<SnackTimerFactory>(timers)};

    [[nodiscard]] QStringList autoMessages() const
    {
        QStringList messages;
        for (const SnackUiAutoItem &item : center.state().value().autoItems) {
            messages << item.message;
        }
        return messages;
    }
    // Gives an empty string when nothing is shown, so it cannot tell that apart from a notice with
    // empty text.
    [[nodiscard]] QString persistent() const { return center.state().value().persistentMessage.value_or(QString()); }

    // Closes the persistent notices one by one and lists what was shown.
    [[nodiscard]] QStringList drainPersistent()
    {
        QStringList shown;
        // Asks whether there is a message, not whether it has text. The loop ends because each
        // close moves on to the next waiting notice.
        while (center.state().value().persistentMessage) {
            shown << persistent();
            center.closeCurrent();
        }
        return shown;
    }
};

using Requests = QList<QPair<QString, QString>>;

} // namespace

class TestSnackBarCenter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fourthAutoNoticePushesOutTheOldest()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("one"));
        f.timers->advanceTo(300ms);
        f.center.showAuto(QStringLiteral("two"));
        f.timers->advanceTo(600ms);
        f.center.showAuto(QStringLiteral("three"));
        f.timers->advanceTo(900ms);
        f.center.showAuto(QStringLiteral("four"));

        QCOMPARE(f.autoMessages(), QStringList({QStringLiteral("two"), QStringLiteral("three"), QStringLiteral("four")}));
        // Three timers, not four: pushing out "one" also cancelled its timer.
        QCOMPARE(f.timers->pendingCount(), 3);

        // Each of the others keeps its own two seconds.
        f.timers->advanceTo(2299ms);
        // "two" started at 300 ms and so ends at 2300 ms; one millisecond earlier all three are
        // still there. "three" and "four" follow at 2600 and 2900 ms.
        QCOMPARE(f.autoMessages().size(), 3);
        f.timers->advanceTo(2300ms);
        QCOMPARE(f.autoMessages(), QStringList({QStringLiteral("three"), QStringLiteral("four")}));
        f.timers->advanceTo(2600ms);
        QCOMPARE(f.autoMessages(), QStringList({QStringLiteral("four")}));
        f.timers->advanceTo(2899ms);
        QCOMPARE(f.autoMessages(), QStringList({QStringLiteral("four")}));
        f.timers->advanceTo(2900ms);
        QVERIFY(f.autoMessages().isEmpty());
        QCOMPARE(f.timers->pendingCount(), 0);
    }

    void autoHandlesAreUniqueAndClosable()
    {
        Fixture f;
        f.center.showAuto(QStringLiteral("a"));
        f.center.showAuto(QStringLiteral("a"));
        const auto items = f.center.state().value().autoItems;
        QCOMPARE(items.size(), 2);
        // Equal texts still give two notices, so the handle is what tells them apart.
        QVERIFY(items[0].handle != items[1].handle);

        f.center.closeAuto(items[0].handle);
        QCOMPARE(f.center.state().value().autoItems, QList<SnackUiAutoItem>({items[1]}));
        QCOMPARE(f.timers->pendingCount(), 1);
        f.center.closeAuto(items[0].handle); // already gone: nothing happens
        QCOMPARE(f.center.state().value().autoItems.size(), 1);
    }

    void persistentQueue_data()
    {
        QTest::addColumn<Requests>("requests");
        QTest::addColumn<QStringList>("shownInOrder");

        const auto r = [](const char *message, const char *id) {
            return qMakePair(QString::fromUtf8(message), QString::fromUtf8(id));
        };
        QTest::newRow("one") << Requests{r("A", "a")} << QStringList{QStringLiteral("A")};
        // The first request wins: B is dropped and does not replace the text of A.
        QTest::newRow("same id twice gives one notice") << Requests{r("A", "x"), r("B", "x")}
                                                        << QStringList{QStringLiteral("A")};
        QTest::newRow("same id as a waiting notice") << Requests{r("A", "a"), r("B", "b"), r("C", "b")}
                                                     << QStringList{QStringLiteral("A"), QStringLiteral("B")};
        QTest::newRow("empty ids are never duplicates") << Requests{r("A", ""), r("A", "")}
                                                        << QStringList{QStringLiteral("A"), QStringLiteral("A")};
        // One notice is shown and at most two wait. D finds B and C waiting, so B goes; the shown
        // A is not touched.
        QTest::newRow("fourth pushes out the oldest waiting")
            << Requests{r("A", "a"), r("B", "b"), r("C", "c"), r("D", "d")}
            << QStringList{QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("D")};
        QTest::newRow("fifth pushes out the next oldest")
            << Requests{r("A", "a"), r("B", "b"), r("C", "c"), r("D", "d"), r("E", "e")}
            << QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("E")};
        // D has pushed out B, so the id "b" is free again. B2 then finds C and D waiting and
        // pushes out C, which leaves A, D, B2.
        QTest::newRow("a pushed-out id may come back")
            << Requests{r("A", "a"), r("B", "b"), r("C", "c"), r("D", "d"), r("B2", "b")}
            << QStringList{QStringLiteral("A"), QStringLiteral("D"), QStringLiteral("B2")};
    }
    void persistentQueue()
    {
        QFETCH(Requests, requests);
        QFETCH(QStringList, shownInOrder);
        Fixture f;
        for (const auto &[message, id] : requests) {
            f.center.showPersistent(message, id);
        }
        QCOMPARE(f.drainPersistent(), shownInOrder);
    }

    void closingShowsTheNextWaitingAtOnce()
    {
        Fixture f;
        f.center.showPersistent(QStringLiteral("A"), QStringLiteral("a"));
        f.center.showPersistent(QStringLiteral("B"), QStringLiteral("b"));
        f.center.showPersistent(QStringLiteral("C"), QStringLiteral("c"));
        // Created after the three requests, so it counts just the signals that closing causes.
        QSignalSpy published(&f.center.state(), &SnackUiStateValue::changed);

        f.center.closeCurrent();
        QCOMPARE(f.persistent(), QStringLiteral("B"));
        QVERIFY(published.count() >= 1);

        // A closed id may be announced again.
        f.center.showPersistent(QStringLiteral("A again"), QStringLiteral("a"));
        QCOMPARE(f.drainPersistent(),
                 QStringList({QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("A again")}));
    }

    void closingWithNothingShownChangesNothing()
    {
        Fixture f;
        QSignalSpy published(&f.center.state(), &SnackUiStateValue::changed);
        f.center.closeCurrent();
        QCOMPARE(published.count(), 0);
    }

    void persistentNoticesNeverExpire()
    {
        Fixture f;
        f.center.showPersistent(QStringLiteral("A"), {});
        f.center.showAuto(QStringLiteral("short"));
        // 400 days. The automatic notice disappearing shows that time did pass for the centre.
        f.timers->advanceTo(std::chrono::hours(24 * 400));
        QCOMPARE(f.persistent(), QStringLiteral("A"));
        QVERIFY(f.autoMessages().isEmpty());
    }

    void presenterIsAttachedAndToldOfEveryChange()
    {
        Fixture f;
        // Requests made before anything draws them are kept.
        f.center.showAuto(QStringLiteral("early"));
        f.center.showPersistent(QStringLiteral("P"), QStringLiteral("p"));

        RecordingPresenter first;
        f.center.bindPresenter(&first);
        QCOMPARE(first.attachCount, 1);
        QCOMPARE(first.binding.state, &f.center.state());
        QCOMPARE(first.binding.state->value().persistentMessage, std::optional<QString>(QStringLiteral("P")));
        QCOMPARE(first.binding.state->value().autoItems.size(), 1);
        QVERIFY(first.ensureCount >= 1);

        const int before = first.ensureCount;
        f.center.showAuto(QStringLiteral("later"));
        // One change gives exactly one wake-up; the count taken before leaves out those made while
        // binding.
        QCOMPARE(first.ensureCount, before + 1);

        // The actions handed over close notices.
        first.binding.closePersistent();
        QVERIFY(!f.center.state().value().persistentMessage);
        // The first item is "early", so "later" must be the one that remains.
        first.binding.closeAuto(f.center.state().value().autoItems.first().handle);
        QCOMPARE(f.autoMessages(), QStringList({QStringLiteral("later")}));

        RecordingPresenter second;
        f.center.bindPresenter(&second);
        QCOMPARE(first.detachCount, 1);
        QCOMPARE(second.attachCount, 1);
        const int firstEnsures = first.ensureCount;
        // After rebinding, a change must no longer reach the first presenter, although it is still
        // alive.
        f.center.showAuto(QStringLiteral("after rebinding"));
        QCOMPARE(first.ensureCount, firstEnsures);
    }

    void destroyedPresenterIsForgotten()
    {
        Fixture f;
        {
            // The presenter dies at the end of this block while the centre lives on; the notice
            // that follows must not reach for it.
            RecordingPresenter presenter;
            f.center.bindPresenter(&presenter);
        }
        f.center.showAuto(QStringLiteral("no crash"));
        QCOMPARE(f.autoMessages().size(), 1);
    }

    // The program's centre runs on the system's timers.
    void programCenterExpiresNoticesOnTheEventLoop()
    {
        SnackBarCenter center;
        center.showAuto(QStringLiteral("Скопировано"));
        QCOMPARE(center.state().value().autoItems.size(), 1);
        QCOMPARE(center.state().value().autoItems.first().message, QStringLiteral("Скопировано"));
        // Runs the event loop until the notice has gone and fails after five seconds, well above
        // the two seconds a notice lasts.
        QTRY_VERIFY_WITH_TIMEOUT(center.state().value().autoItems.isEmpty(), 5000);
    }
};

// Needs no display, but still creates the application object whose event loop the last test runs
// on.
QTEST_GUILESS_MAIN(TestSnackBarCenter)
#include "tst_snack_bar_center.moc"
