/*
 * Drives an update service through checks, downloads and installs against a loopback server, and
 * compares its states with the files, requests, hook calls and log lines that result. A test
 * starts the rig's server, sets what it should answer, and calls make(), whose hooks read their
 * answers from the rig's fields or record their arguments there. Fields that go into the options
 * or the constructor, such as the poll interval and the clock, must be set before make(). Fields
 * read inside a hook, such as the key, count at the moment the hook runs.
 */
#include "LogTail.h"
#include "UpdateServerFixture.h"

#include "core/common/Clock.h"
#include "core/services/update/UpdateService.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <qcoro/qcorotask.h>
#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace quorvel;
using namespace quorvel::test;
using namespace std::chrono_literals;

namespace {

const QString accessKey = QStringLiteral("ferl_live_5e4d3c2b1a0f9e8d7c6b5a4f3e2d1c0b9a8f");

// Every reading moves time on by a fixed step, so throttling can be checked without sleeping.
class SteppingClock final : public Clock
{
public:
    // The step is given in milliseconds but kept in microseconds, the unit of nowMicroseconds():
    // 50 becomes 50'000.
    explicit SteppingClock(qint64 stepMs) : m_stepMicros(stepMs * 1000) {}
    // The step is added before returning, so two readings in a row are never equal. The method is
    // const, which is why m_now has to be mutable.
    [[nodiscard]] qint64 nowMicroseconds() const override { return m_now += m_stepMicros; }
    // Reads the time without moving it, so a test can note when something was published without
    // disturbing the intervals it measures.
    [[nodiscard]] qint64 peekMilliseconds() const { return m_now / 1000; }

private:
    mutable qint64 m_now = 1'000'000'000;
    qint64 m_stepMicros;
};

// Wraps a plain value as a finished task for the hooks. The parameter is taken by value so that
// the coroutine frame owns its own copy.
QCoro::Task<QString> ready(QString value)
{
    co_return value;
}

// QCoro::waitFor does not pass exceptions on, so the awaiting happens here.
QCoro::Task<bool> failsWithRuntimeError(QCoro::Task<void> task)
{
    try {
        co_await task;
    } catch (const std::runtime_error &) {
        // Only std::runtime_error counts. An exception of another type leaves through this task
        // and does not turn into a true result.
        co_return true;
    }
    co_return false;
}

// How the step that runs before the process exits should behave: end normally, throw after its
// work, or take far longer than the service allows.
enum class BeforeExit { completes, fails, stalls };

QCoro::Task<void> beforeExitStep(BeforeExit behaviour, bool *ran)
{
    QTimer timer;
    timer.setSingleShot(true);
    // With a limit of 300 ms set in make(), 20 ms ends well inside it and 60 seconds cannot, so
    // the stalling case has to be cut off by the service.
    timer.start(behaviour == BeforeExit::stalls ? 60'000 : 20);
    // Control returns to the event loop here, so the step really is asynchronous. The flag below
    // is set before the throw, which is why a failing step still counts as having run while a
    // stalled one does not.
    co_await timer;
    *ran = true;
    if (behaviour == BeforeExit::fails)
        throw std::runtime_error("stores would not close");
}

// A file that is missing or cannot be opened reads as empty, so a comparison with the expected
// installer bytes fails and shows the difference.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Replaces the whole content if the file exists. QVERIFY returns from this helper only: a failed
// open is recorded as a test failure, but the calling test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// The release most tests publish. Its 20'000 bytes are also the total that the progress test
// expects in the last report.
const FakeInstaller installer143 = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 20'000);

// One update service wired to a loopback update server, with every hook recorded.
struct ServiceRig
{
    UpdateServerFixture fixture;
    QTemporaryDir downloads;
    QString key = accessKey;
    QString version = QStringLiteral("1.4.2");
    bool fromMsix = false;
    bool realLauncher = false;
    // What the recording launcher answers; by default the launch succeeds.
    UpdateInstallResult launchResult{true, UpdateInstallError::none};
    BeforeExit beforeExit = BeforeExit::completes;
    bool failKeyOnce = false;
    // Far longer than a test runs, so by default no background poll adds requests or states to
    // those being counted. Tests about polling shorten it to 200 or 250 ms.
    std::chrono::milliseconds pollInterval = 1h;
    std::shared_ptr<const Clock> clock;

    // From here on the fields are results, filled by the hooks and the signal connection in
    // make().
    QList<UpdateInfo> readyCalls;
    QList<QPair<QString, bool>> launches;
    QList<int> exits;
    bool beforeExitRan = false;
    QList<UpdateState> states;
    // Declared last so that it is destroyed first, while the fields its hooks write to, the server
    // and the download folder still exist.
    std::unique_ptr<UpdateService> service;

    bool start() { return fixture.start(); }

    // Builds the service and returns a reference to it. The hooks capture this, so the rig must
    // stay where it is afterwards. A second call would destroy the earlier service and leave
    // references to it dangling.
    UpdateService &make()
    {
        UpdateServiceHooks hooks;
        // This lambda is not a coroutine, as it has no co_return. The exception therefore leaves
        // the call itself, before there is a task to await.
        hooks.resolveKey = [this]() -> QCoro::Task<QString> {
            if (failKeyOnce) {
                // Cleared before the throw so that just one call fails and the next poll gets the
                // key.
                failKeyOnce = false;
                throw std::runtime_error("secrets.yaml unreadable");
            }
            return ready(key);
        };
        hooks.loadVersion = [this] { return ready(version); };
        hooks.onUpdateReady = [this](const UpdateInfo &info) { readyCalls.append(info); };
        hooks.exitProcess = [this](int code) { exits.append(code); };
        hooks.prepareForExit = [this] { return beforeExitStep(beforeExit, &beforeExitRan); };
        // With realLauncher set, the hook stays as UpdateServiceHooks constructs it and launches
        // remains empty whatever happens.
        if (!realLauncher) {
            hooks.launchInstaller = [this](QString path, bool msix) {
                launches.append({path, msix});
                return readyResult(launchResult);
            };
        }
        UpdateCheckerOptions options;
        options.trustedKeys = fixture.trustedKeys();
        options.caCertPath = [] { return QString(); };
        options.checkLimits = {5s, 5s, 5s, false};
        options.downloadLimits = {5s, 5s, 5s, true};
        UpdateServiceOptions serviceOptions;
        serviceOptions.pollInterval = pollInterval;
        // Must lie between the 20 ms and the 60 seconds used by beforeExitStep, or the completing
        // and stalling cases would no longer differ. The value also appears in the expected
        // timeout warning.
        serviceOptions.beforeExitLimit = 300ms;
        serviceOptions.clock = clock;
        service = std::make_unique<UpdateService>(
            std::make_unique<UpdateChecker>(fixture.base(), QStringList{}, QStringLiteral("install-7"), options),
            UpdateDownloadsFolder(downloads.path()), fromMsix, std::move(hooks), serviceOptions);
        // Connected before the service is handed out, so states holds each change from the first
        // check on. Using the service as context ends the connection when it is destroyed.
        QObject::connect(service.get(), &UpdateService::stateChanged, service.get(),
                         [this](const UpdateState &state) { states.append(state); });
        return *service;
    }

    // Publishes 1.4.3 with its installer and takes a new service through one check, which
    // leaves it ready.
    UpdateService &makeReady()
    {
        fixture.publish(QStringLiteral("1.4.3"), {installer143});
        UpdateService &made = make();
        // The outcome is not asserted here, because the QtTest macros return without a value and
        // this function must return a reference. Callers compare the phase with ready themselves.
        QCoro::waitFor(made.checkNow());
        return made;
    }

    static QCoro::Task<UpdateInstallResult> readyResult(UpdateInstallResult result) { co_return result; }

    [[nodiscard]] QString installerPath(const QString &name) const { return QDir(downloads.path()).filePath(name); }
    [[nodiscard]] int latestRequests() const { return fixture.server.requestCount(UpdateServerFixture::latestPath); }
    // Lists plain files by name in a fixed order, so a test can demand the exact content of the
    // folder and notice leftovers as well as missing files.
    [[nodiscard]] QStringList files() const
    {
        QStringList names = QDir(downloads.path()).entryList(QDir::Files);
        names.sort();
        return names;
    }
};

} // namespace

// Lets the enum serve as a test data column. The macro specialises a Qt template, so it has to
// stand at global scope, outside the anonymous namespace.
Q_DECLARE_METATYPE(BeforeExit)

class TestUpdateService : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;

private Q_SLOTS:
    // QtTest calls this once before the first test, so logging is set up by the time a test
    // creates a LogTail. The folder is a member and therefore lasts through all the tests.
    void initTestCase() { LogTail::initLogger(m_dataDir.path()); }

    void startupDownloadsAndAnnouncesOncePerVersion()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fixture.publish(QStringLiteral("1.4.3"), {installer143}, QStringLiteral("Исправления"));
        // A partial file left by an earlier run must neither block the download nor survive it;
        // the exact file list below proves both.
        writeFile(rig.installerPath(QStringLiteral("ferl-setup-1.4.3.exe.part")), "crashed download");
        rig.pollInterval = 250ms;
        UpdateService &service = rig.make();

        QCoro::waitFor(service.start());

        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QCOMPARE(service.state().installerPath(), rig.installerPath(installer143.name));
        QCOMPARE(readFile(rig.installerPath(installer143.name)), installer143.bytes);
        QCOMPARE(rig.files(), QStringList{installer143.name});
        QCOMPARE(rig.readyCalls.size(), 1);
        QCOMPARE(rig.readyCalls.first().latestVersion, QStringLiteral("1.4.3"));
        QCOMPARE(rig.states.first().phase(), UpdatePhase::checking);

        // Later polls find the same version: still ready, no second notice, no second download.
        const qsizetype statesBefore = rig.states.size();
        // The first request came from start(), so three mean that two polls have reached the
        // server. A request is counted before the service has dealt with the answer, hence the
        // second wait for two more states.
        QTRY_VERIFY(rig.latestRequests() >= 3);
        QTRY_VERIFY(rig.states.size() >= statesBefore + 2);
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QCOMPARE(rig.readyCalls.size(), 1);
        QCOMPARE(rig.fixture.server.requestCount(UpdateServerFixture::filePath(installer143.name)), 1);
        // Each state published since then has to be ready. A poll that went back to checking or
        // downloading, even briefly, would show up here.
        for (qsizetype i = statesBefore; i < rig.states.size(); ++i)
            QCOMPARE(rig.states.at(i).phase(), UpdatePhase::ready);
        service.dispose();
    }

    void manualCheckDuringADownloadWaitsForIt()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fixture.publish(QStringLiteral("1.4.3"), {installer143});
        // The file must take long enough to arrive for the downloading phase to be observed below,
        // before the second check is made.
        rig.fixture.serveFile(installer143, 2000, 30);
        UpdateService &service = rig.make();

        // QCoro tasks begin running when called, not when awaited, so the check is under way while
        // the test goes on. The task is kept and awaited at the end so that start() finishes
        // within the test.
        auto starting = service.start();
        QTRY_COMPARE(service.state().phase(), UpdatePhase::downloading);
        const UpdateState after = QCoro::waitFor(service.checkNow());

        QCOMPARE(after.phase(), UpdatePhase::ready);
        // One request for two calls: the manual check joined the run in progress and returned its
        // final state.
        QCOMPARE(rig.latestRequests(), 1);
        QCoro::waitFor(starting);
        QCOMPARE(rig.readyCalls.size(), 1);
    }

    void progressIsThrottledButTheLastStepAlwaysShows_data()
    {
        QTest::addColumn<int>("stepMs");
        QTest::newRow("fast updates are thinned") << 50;
        QTest::newRow("slow updates all show") << 400;
    }
    void progressIsThrottledButTheLastStepAlwaysShows()
    {
        QFETCH(int, stepMs);
        ServiceRig rig;
        QVERIFY(rig.start());
        auto clock = std::make_shared<SteppingClock>(stepMs);
        // A separate pointer is kept because the rig holds it as a const Clock, which has no
        // peekMilliseconds().
        rig.clock = clock;
        rig.fixture.publish(QStringLiteral("1.4.3"), {installer143});
        rig.fixture.serveFile(installer143, 1000, 15);
        UpdateService &service = rig.make();
        QList<qint64> publishedAt;
        QList<UpdateState> progress;
        connect(&service, &UpdateService::stateChanged, this, [&](const UpdateState &state) {
            // Downloading states with no bytes yet are left out, so only real progress is
            // measured.
            if (state.phase() == UpdatePhase::downloading && state.receivedBytes() > 0) {
                progress.append(state);
                publishedAt.append(clock->peekMilliseconds());
            }
        });

        QCoro::waitFor(service.checkNow());

        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QVERIFY(progress.size() >= 2);
        QCOMPARE(progress.last().receivedBytes(), qint64(20'000));
        QCOMPARE(progress.last().totalBytes(), qint64(20'000));
        QCOMPARE(progress.last().progress(), 1.0);
        // The clock moves one step per progress report: reports 400 ms apart all show, reports
        // 50 ms apart show every third (150 ms), the final one whenever it comes.
        const qint64 expectedGap = std::max<qint64>(stepMs, 150);
        // The loop stops before the last report, which may follow its predecessor sooner. With
        // five reports it compares 1 to 3 with the one before and skips 4.
        for (qsizetype i = 1; i + 1 < progress.size(); ++i)
            QCOMPARE(publishedAt.at(i) - publishedAt.at(i - 1), expectedGap);
    }

    void outageAfterReadyKeepsTheInstaller_data()
    {
        QTest::addColumn<QString>("key");
        QTest::newRow("with a key") << accessKey;
        QTest::newRow("without a key") << QString();
    }
    void outageAfterReadyKeepsTheInstaller()
    {
        QFETCH(QString, key);
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.key = key;
        rig.fixture.publish(QStringLiteral("1.4.3"), {installer143});
        UpdateService &service = rig.make();
        QCOMPARE(QCoro::waitFor(service.checkNow()).phase(), UpdatePhase::ready);
        const UpdateState readyState = service.state();

        rig.fixture.server.setRoute(UpdateServerFixture::latestPath, TestRoute::withStatus(500));
        // The whole state is compared, so a failed check may not even leave an error beside the
        // ready installer. Both rows matter because checkFailures shows that the key decides how a
        // failure is reported.
        QCOMPARE(QCoro::waitFor(service.checkNow()), readyState);
    }

    void sameVersionWithAChangedSignedFileIsFetchedAgain()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        UpdateService &service = rig.makeReady();
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        // Same name and version but 21'000 bytes instead of 20'000, so the hash in the answer is
        // the sign that the installer on disk is out of date.
        const FakeInstaller rebuilt = FakeInstaller::make(installer143.name, 21'000, 'z');
        rig.fixture.publish(QStringLiteral("1.4.3"), {rebuilt});

        QCOMPARE(QCoro::waitFor(service.checkNow()).phase(), UpdatePhase::ready);
        QCOMPARE(readFile(rig.installerPath(installer143.name)), rebuilt.bytes);
        QCOMPARE(service.state().info()->sha256, rebuilt.sha256());
    }

    // The same 403 answer is an error for a user with a key, but leaves the service idle and
    // without an error when there is none.
    void checkFailures_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<UpdatePhase>("phase");
        QTest::newRow("with a key") << accessKey << UpdatePhase::error;
        QTest::newRow("without a key") << QString() << UpdatePhase::idle;
    }
    void checkFailures()
    {
        QFETCH(QString, key);
        QFETCH(UpdatePhase, phase);
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.key = key;
        rig.fixture.server.setRoute(UpdateServerFixture::latestPath, TestRoute::withStatus(403));
        UpdateService &service = rig.make();

        const UpdateState state = QCoro::waitFor(service.checkNow());

        QCOMPARE(state.phase(), phase);
        QCOMPARE(state.checkError(), phase == UpdatePhase::error ? UpdateCheckError::unauthorized : UpdateCheckError::none);
        QVERIFY(!state.info());
    }

    void upToDateRemovesOldInstallers()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fixture.publish(QStringLiteral("1.4.2"), {FakeInstaller::make(QStringLiteral("ferl-setup-1.4.2.exe"), 100)});
        // Older installers, packages and partial downloads should go, even a partial file of a
        // later version, while a file of another kind stays.
        for (const char *name : {"ferl-setup-1.4.1.exe", "old.msix", "ferl-setup-1.4.3.exe.part", "notes.txt"})
            writeFile(rig.installerPath(QString::fromLatin1(name)), "old");
        UpdateService &service = rig.make();

        const UpdateState state = QCoro::waitFor(service.checkNow());

        QCOMPARE(state.phase(), UpdatePhase::upToDate);
        QCOMPARE(state.info()->latestVersion, QStringLiteral("1.4.2"));
        QCOMPARE(rig.files(), QStringList{QStringLiteral("notes.txt")});
        QCOMPARE(rig.fixture.server.requestCount(UpdateServerFixture::filePath(QStringLiteral("ferl-setup-1.4.2.exe"))), 0);
    }

    // The running version equals the published one, yet the installer is fetched, because an MSIX
    // installation still has to change over to it. So ready does not imply hasUpdate.
    void msixInstallationMovesToTheExeInstaller()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fromMsix = true;
        const FakeInstaller current = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.2.exe"), 3000);
        rig.fixture.publish(QStringLiteral("1.4.2"), {current});
        writeFile(rig.installerPath(QStringLiteral("ferl-setup-1.4.1.exe")), "old");
        UpdateService &service = rig.make();

        QCoro::waitFor(service.start());

        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QVERIFY(!service.state().info()->hasUpdate);
        QCOMPARE(rig.files(), QStringList{current.name});
        QVERIFY(rig.readyCalls.isEmpty()); // no newer version, so no notice
        QCOMPARE(QCoro::waitFor(service.install()).ok, true);
        // The second value tells the launcher that it starts from an MSIX installation. The extra
        // parentheses keep the commas from splitting the macro's arguments.
        QCOMPARE(rig.launches, (QList<QPair<QString, bool>>{{rig.installerPath(current.name), true}}));
        service.dispose();
    }

    void msixMoveRefusesAnUnsignedInstaller()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fromMsix = true;
        const FakeInstaller current = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.2.exe"), 3000);
        QJsonObject answer = rig.fixture.signedAnswer(QStringLiteral("1.4.2"), {current});
        // The answer is otherwise intact and the file is really served, so the missing signature
        // is the only reason left for a refusal. The zero request count below shows that it comes
        // before any download.
        answer.remove(QStringLiteral("signature"));
        rig.fixture.serveAnswer(answer);
        rig.fixture.serveFile(current);
        UpdateService &service = rig.make();

        const UpdateState state = QCoro::waitFor(service.checkNow());

        QCOMPARE(state.phase(), UpdatePhase::available);
        QCOMPARE(state.downloadError(), UpdateDownloadError::checksum);
        QCOMPARE(rig.fixture.server.requestCount(UpdateServerFixture::filePath(current.name)), 0);
        QVERIFY(!QFile::exists(rig.installerPath(current.name)));
    }

    void failedDownloadCanBeRetried_data()
    {
        QTest::addColumn<bool>("fromMsix");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("hasUpdate");
        QTest::newRow("newer release") << false << QStringLiteral("1.4.2") << true;
        // Running 1.4.3 already, this installation has no newer version to fetch, so the retry
        // must not depend on hasUpdate.
        QTest::newRow("msix installation moving to the installer") << true << QStringLiteral("1.4.3") << false;
    }
    void failedDownloadCanBeRetried()
    {
        QFETCH(bool, fromMsix);
        QFETCH(QString, running);
        QFETCH(bool, hasUpdate);
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fromMsix = fromMsix;
        rig.version = running;
        rig.fixture.serveAnswer(rig.fixture.signedAnswer(QStringLiteral("1.4.3"), {installer143}));
        rig.fixture.server.setRoute(UpdateServerFixture::filePath(installer143.name), TestRoute::withStatus(404));
        UpdateService &service = rig.make();

        UpdateState state = QCoro::waitFor(service.checkNow());
        QCOMPARE(state.info()->hasUpdate, hasUpdate);
        QCOMPARE(state.phase(), UpdatePhase::available);
        QCOMPARE(state.downloadError(), UpdateDownloadError::notFound);
        QVERIFY(!QFile::exists(rig.installerPath(installer143.name) + QStringLiteral(".part")));

        rig.fixture.serveFile(installer143);
        QCoro::waitFor(service.retryDownload());
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QCOMPARE(service.state().downloadError(), UpdateDownloadError::none);
        QCOMPARE(readFile(rig.installerPath(installer143.name)), installer143.bytes);
        // The 404 counts as the first request and the retry as the second. The latest release was
        // asked for once, so the retry works from the earlier answer.
        QCOMPARE(rig.fixture.server.requestCount(UpdateServerFixture::filePath(installer143.name)), 2);
        QCOMPARE(rig.latestRequests(), 1);
    }

    void releaseWithoutInstaller()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        // The release is newer but offers only an MSIX package, which does not count as an
        // installer.
        rig.fixture.publish(QStringLiteral("1.4.3"), {FakeInstaller::make(QStringLiteral("ferl-setup.msix"), 10)});
        UpdateService &service = rig.make();

        const UpdateState state = QCoro::waitFor(service.checkNow());

        QCOMPARE(state.phase(), UpdatePhase::available);
        QCOMPARE(state.downloadError(), UpdateDownloadError::missingAsset);
        QCOMPARE(QCoro::waitFor(service.install()), (UpdateInstallResult{false, UpdateInstallError::missingPackage}));
        // The refused install is reported to the caller alone; the state, with its download error,
        // stays as it was.
        QCOMPARE(service.state(), state);
        QVERIFY(rig.launches.isEmpty());
    }

    void missingVersionSkipsTheCheck()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        // An empty version stops the check before anything is sent, which the request count
        // confirms.
        rig.version.clear();
        UpdateService &service = rig.make();
        LogTail log;

        QCOMPARE(QCoro::waitFor(service.checkNow()).phase(), UpdatePhase::idle);
        QCOMPARE(rig.latestRequests(), 0);
        QVERIFY(log.contains(QStringLiteral("[WARNING] [update] app version missing; skip check")));
    }

    void keyResolverFailureReachesTheCallerAndPollingGoesOn()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fixture.publish(QStringLiteral("1.4.3"), {installer143});
        rig.failKeyOnce = true;
        rig.pollInterval = 200ms;
        UpdateService &service = rig.make();

        // The exception has to come out of start() itself. No request was made, since the key is
        // resolved first.
        QVERIFY(QCoro::waitFor(failsWithRuntimeError(service.start())));
        QCOMPARE(rig.latestRequests(), 0);
        // Neither the exclusivity nor the poller stays blocked: the next tick runs.
        QTRY_COMPARE(service.state().phase(), UpdatePhase::ready);
        QCOMPARE(rig.readyCalls.size(), 1);
        service.dispose();
    }

    void installOutsideReadyChangesNothing()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        UpdateService &service = rig.make();
        QCOMPARE(QCoro::waitFor(service.install()), (UpdateInstallResult{false, UpdateInstallError::missingPackage}));
        // Equal to a default state with no signal sent: a refusal before any check leaves no
        // trace.
        QCOMPARE(service.state(), UpdateState());
        QVERIFY(rig.states.isEmpty());
        QVERIFY(rig.launches.isEmpty());
        QVERIFY(rig.exits.isEmpty());
    }

    void installerThatCannotBeStartedLeavesReady()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.realLauncher = true; // the downloaded file is not executable here
        UpdateService &service = rig.makeReady();
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        LogTail log;

        const UpdateInstallResult result = QCoro::waitFor(service.install());

        QCOMPARE(result, (UpdateInstallResult{false, UpdateInstallError::launchFailed}));
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QCOMPARE(service.state().installError(), UpdateInstallError::launchFailed);
        // The service enters installing before it tries the launch and then falls back, so
        // installing is the last state but one.
        QCOMPARE(rig.states.at(rig.states.size() - 2).phase(), UpdatePhase::installing);
        QVERIFY(rig.exits.isEmpty());
        // The launch comes before the before-exit step, so a failed launch must leave the
        // application running with its stores untouched.
        QVERIFY(!rig.beforeExitRan);
        QVERIFY(log.contains(QStringLiteral("[ERROR] [update] installer launch failed")));
    }

    void installRefusesAnInstallerChangedOnDisk()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        UpdateService &service = rig.makeReady();
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        // The name still matches, so only a look at the content at install time can notice the
        // change. Unlike an install outside ready, this refusal is kept in the state as
        // installError.
        writeFile(rig.installerPath(installer143.name), "swapped after the download");

        QCOMPARE(QCoro::waitFor(service.install()), (UpdateInstallResult{false, UpdateInstallError::missingPackage}));
        QVERIFY(rig.launches.isEmpty());
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        QCOMPARE(service.state().installError(), UpdateInstallError::missingPackage);
    }

    // A failed or hanging step costs a warning but must not hold up the exit, because the
    // installer is already running by then.
    void installRunsTheBeforeExitStepThenEnds_data()
    {
        QTest::addColumn<BeforeExit>("behaviour");
        QTest::addColumn<QString>("warning");
        QTest::newRow("step completes") << BeforeExit::completes << QString();
        QTest::newRow("step fails") << BeforeExit::fails << QStringLiteral("before-exit step failed: stores would not close");
        QTest::newRow("step hangs") << BeforeExit::stalls << QStringLiteral("before-exit step failed: timed out after 300 ms");
    }
    void installRunsTheBeforeExitStepThenEnds()
    {
        QFETCH(BeforeExit, behaviour);
        QFETCH(QString, warning);
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.beforeExit = behaviour;
        UpdateService &service = rig.makeReady();
        QCOMPARE(service.state().phase(), UpdatePhase::ready);
        LogTail log;

        const UpdateInstallResult result = QCoro::waitFor(service.install());

        QCOMPARE(result, (UpdateInstallResult{true, UpdateInstallError::none}));
        // The exit hook only records its code, so the process lives on and the phase stays at
        // installing.
        QCOMPARE(service.state().phase(), UpdatePhase::installing);
        QCOMPARE(rig.launches, (QList<QPair<QString, bool>>{{rig.installerPath(installer143.name), false}}));
        QCOMPARE(rig.exits, QList<int>{0});
        QCOMPARE(rig.beforeExitRan, behaviour != BeforeExit::stalls);
        if (warning.isEmpty())
            QVERIFY(!log.contains(QStringLiteral("before-exit step failed")));
        else
            QVERIFY2(log.contains(QStringLiteral("[WARNING] [update] ") + warning), qPrintable(log.text()));
    }

    void disposedServiceStopsPublishing()
    {
        ServiceRig rig;
        QVERIFY(rig.start());
        rig.fixture.publish(QStringLiteral("1.4.3"), {installer143});
        rig.fixture.serveFile(installer143, 4000, 30);
        UpdateService &service = rig.make();
        QSignalSpy changes(&service, &UpdateService::stateChanged);

        auto running = service.checkNow();
        QTRY_COMPARE(service.state().phase(), UpdatePhase::downloading);
        // Disposing in mid-download must freeze the state at once. The pending task still has to
        // finish, or waitFor below would not return.
        service.dispose();
        const qsizetype recorded = rig.states.size();
        const UpdateState last = service.state();
        QCoro::waitFor(running);

        QCOMPARE(service.state(), last);
        QCOMPARE(rig.states.size(), recorded);
        QVERIFY(rig.readyCalls.isEmpty());
    }
};

// Runs the tests with a QCoreApplication, which supplies the event loop for timers and sockets
// without needing a display. The moc include below is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestUpdateService)
#include "tst_update_service.moc"
