/*
 * Carries an update from check through download to installer start as coroutines that report
 * through publish, the one place where m_state changes. Polls, checkNow and retryDownload share
 * m_operationGate; install stays outside it and compares the phase and path again after verifying
 * the file. Each wait may let dispose or another caller in, so snapshots are taken before waits
 * and m_disposed is tested before new work begins.
 */
#include "core/services/update/UpdateService.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/services/update/AppVersion.h"
#include "core/services/update/UpdateInstaller.h"
#include "core/services/update/UpdateKeyResolver.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <exception>

namespace quorvel {
namespace {

void fillDefaults(UpdateServiceHooks &hooks, QObject *owner)
{
    if (!hooks.resolveKey) {
        // std::function needs a copyable callable, and the shared pointer also keeps the resolver
        // alive as long as the hook.
        hooks.resolveKey = [resolver = std::make_shared<UpdateKeyResolver>()] { return resolver->resolve(); };
    }
    if (!hooks.loadVersion) {
        auto *version = new AppVersion(QString::fromLatin1(AppVersion::builtInManifestPath), owner);
        hooks.loadVersion = [version] { return version->load(); };
    }
    if (!hooks.launchInstaller)
        hooks.launchInstaller = &launchUpdateInstaller;
    if (!hooks.exitProcess)
        hooks.exitProcess = [](int code) { QCoreApplication::exit(code); };
}

} // namespace

// m_poller must stay declared after m_hooks and m_options, because its initializer reads both. It
// takes its copy of onUpdateReady before fillDefaults runs, so a default for that hook added there
// would not reach it.
UpdateService::UpdateService(std::unique_ptr<UpdateChecker> checker, UpdateDownloadsFolder downloads,
                             bool fromMsixPackage, UpdateServiceHooks hooks, UpdateServiceOptions options,
                             QObject *parent)
    : QObject(parent),
      m_checker(std::move(checker)),
      m_downloads(std::move(downloads)),
      m_fromMsixPackage(fromMsixPackage),
      m_hooks(std::move(hooks)),
      m_options(std::move(options)),
      m_poller([this] { return pollOnce(); }, m_hooks.onUpdateReady, m_options.pollInterval)
{
    fillDefaults(m_hooks, this);
    if (!m_options.clock)
        m_options.clock = std::make_shared<SystemClock>();
}

UpdateService::~UpdateService() = default;

void UpdateService::publish(const UpdateState &state)
{
    // After dispose the state is frozen: late results from running coroutines neither change it
    // nor emit a signal.
    if (m_disposed)
        return;
    m_state = state;
    Q_EMIT stateChanged(m_state);
}

QCoro::Task<void> UpdateService::start()
{
    co_await m_downloads.cleanupPartialDownloads();
    // A dispose during the cleanup finds no timer to stop yet; without this test the poller would
    // start ticking afterwards.
    if (m_disposed)
        co_return;
    co_await m_poller.start();
}

// A caller that finds an operation running waits for it and then returns without running its
// own: a check asked for during a download reports what the download left.
QCoro::Task<void> UpdateService::runExclusive(Operation operation)
{
    if (m_operationGate.isBusy()) {
        co_await m_operationGate.waitUntilReleased();
        co_return;
    }
    // There is no suspension between the busy test and this call, so two callers on the same
    // thread cannot both get in.
    m_operationGate.enter();
    std::exception_ptr failure;
    try {
        co_await operation();
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached on failure too; otherwise waiting callers would stay suspended and later operations
    // could not run.
    m_operationGate.leave();
    if (failure)
        std::rethrow_exception(failure);
}

QCoro::Task<std::optional<UpdateInfo>> UpdateService::pollOnce()
{
    // Named locals, not temporaries, inside co_await: GCC 12 destroys such temporaries twice.
    Operation check = [this] { return checkAndPrepare(); };
    co_await runExclusive(std::move(check));
    // Read after the gate, so an installer prepared by another operation counts as well. While the
    // phase stays ready, every poll yields the same info, and the poller filters out the repeats.
    if (m_state.phase() == UpdatePhase::ready)
        co_return m_state.info();
    co_return std::nullopt;
}

QCoro::Task<UpdateState> UpdateService::checkNow()
{
    Operation check = [this] { return checkAndPrepare(); };
    co_await runExclusive(std::move(check));
    co_return UpdateState(m_state); // a copy: QCoro 0.8 moves from a non-const lvalue given to co_return
}

QCoro::Task<void> UpdateService::retryDownload()
{
    const std::optional<UpdateInfo> info = m_state.info();
    if (!info || !(info->hasUpdate || movesToInstaller(*info)))
        co_return;
    // The info is captured by value because m_state can be replaced while the operation runs.
    Operation fetch = [this, info = *info] { return download(info); };
    co_await runExclusive(std::move(fetch));
}

// An MSIX installation moves to the EXE installer even when its version is current, so its
// installer is fetched, and fetched again after a failure, without a newer release.
bool UpdateService::movesToInstaller(const UpdateInfo &info) const
{
    return m_fromMsixPackage && info.assetName && info.assetUrl;
}

QCoro::Task<void> UpdateService::checkAndPrepare()
{
    // The snapshot outlives the checking phase published below and supplies what a failed check
    // has to restore.
    const UpdateState start = m_state;
    const UpdatePhase phase = start.phase();
    if (phase == UpdatePhase::installing)
        co_return;
    // Key and version are awaited before anything is published, so a missing version leaves the
    // visible state untouched.
    const QString key = co_await m_hooks.resolveKey();
    const QString version = co_await m_hooks.loadVersion();
    if (m_disposed)
        co_return;
    if (version.trimmed().isEmpty()) {
        AppLogger::warn(LogChannel::update, QStringLiteral("app version missing; skip check"));
        co_return;
    }
    // A ready state stays visible during the check, because install accepts no other phase.
    if (phase != UpdatePhase::ready)
        publish(start.copyWith({.phase = UpdatePhase::checking}));

    co_await m_checker->check(version, key);
    if (m_disposed)
        co_return;
    const std::optional<UpdateInfo> info = m_checker->info();
    switch (m_checker->status()) {
    case UpdateStatus::idle:
        // A failed check without a key goes back to the start, but never takes back a ready installer.
        publish(phase == UpdatePhase::ready ? start : UpdateState());
        break;
    case UpdateStatus::upToDate:
        if (info && movesToInstaller(*info)) {
            co_await prepareInstaller(start, info);
            break;
        }
        publish(UpdateState(UpdatePhase::upToDate, info));
        // With no name to keep, installers from earlier updates are cleared away once the program
        // is current.
        co_await m_downloads.deleteDownloadsExcept(std::nullopt);
        break;
    case UpdateStatus::updateAvailable: co_await prepareInstaller(start, info); break;
    case UpdateStatus::error:
        // A failed check never takes back an installer that is ready.
        if (phase == UpdatePhase::ready)
            publish(start);
        else
            publish(UpdateState(UpdatePhase::error, start.info()).withCheckError(m_checker->lastError()));
        break;
    case UpdateStatus::checking: break;
    }
}

// Both parameters are taken by value, so the coroutine frame owns them across its suspensions.
QCoro::Task<void> UpdateService::prepareInstaller(UpdateState start, std::optional<UpdateInfo> info)
{
    if (!info)
        co_return;
    // The cheap tests come first, so the file is hashed only when version, path and file all point
    // to the installer already announced.
    const bool sameReadyVersion = start.phase() == UpdatePhase::ready && start.info()
                                  && start.info()->latestVersion == info->latestVersion && start.installerPath()
                                  && QFileInfo(*start.installerPath()).isFile();
    // The ready file must still be the one the current signed release describes; otherwise it is
    // fetched again below.
    bool keepReady = false;
    if (sameReadyVersion)
        keepReady = co_await m_downloads.matchesChecksum(*start.installerPath(), info->sha256);
    if (keepReady) {
        // The installer path carries over from the snapshot; only the info is replaced by the
        // fresh one.
        publish(start.copyWith({.info = info}));
        co_return;
    }
    if (!info->assetName || !info->assetUrl) {
        publish(UpdateState(UpdatePhase::available, info).withDownloadError(UpdateDownloadError::missingAsset));
        co_return;
    }
    co_await download(*info);
}

QCoro::Task<void> UpdateService::download(UpdateInfo info)
{
    if (!info.assetName)
        co_return;
    const QString target = m_downloads.installerPath(*info.assetName);
    // The file with the new installer's name is spared, so one completed in an earlier run can be
    // verified and reused without a transfer.
    co_await m_downloads.deleteDownloadsExcept(info.assetName);
    const bool alreadyThere = co_await m_downloads.matchesChecksum(target, info.sha256);
    if (alreadyThere) {
        AppLogger::info(LogChannel::update, QStringLiteral("update already downloaded: ") + target);
        publish(UpdateState(UpdatePhase::ready, info).withInstallerPath(target));
        co_return;
    }
    // publish would ignore a disposed service by itself, but the download would still start.
    if (m_disposed)
        co_return;

    publish(UpdateState(UpdatePhase::downloading, info).withBytes(0, info.size));
    // Forgetting the previous time lets the first progress of this download through at once.
    m_lastProgressAt.reset();
    // Stands in when the callback gets no total, so a percentage is still possible.
    const std::optional<qint64> expectedSize = info.size;
    UpdateChecker::ProgressCallback onProgress = [this, expectedSize](qint64 received, std::optional<qint64> total) {
        onDownloadProgress(received, total ? total : expectedSize);
    };
    const UpdateDownloadResult result = co_await m_checker->downloadUpdate(info, target, std::move(onProgress));
    if (m_disposed)
        co_return;
    if (!result.ok) {
        // The state keeps the info, which retryDownload needs for another attempt.
        publish(UpdateState(UpdatePhase::available, info).withDownloadError(result.error));
        co_return;
    }
    publish(UpdateState(UpdatePhase::ready, info).withInstallerPath(target));
}

// Listeners repaint on every state, so progress is thinned out; the last update always passes.
void UpdateService::onDownloadProgress(qint64 received, std::optional<qint64> total)
{
    // Progress that arrives once the phase has moved on is dropped.
    if (m_disposed || m_state.phase() != UpdatePhase::downloading)
        return;
    const qint64 now = m_options.clock->nowMilliseconds();
    const bool complete = total && received == *total;
    // With an interval of 150 ms and a last update at 1000, one at 1100 is dropped and one at 1150
    // passes.
    if (m_lastProgressAt && now - *m_lastProgressAt < m_options.progressInterval.count() && !complete)
        return;
    m_lastProgressAt = now;
    publish(m_state.copyWith({.receivedBytes = received, .totalBytes = total}));
}

QCoro::Task<UpdateInstallResult> UpdateService::install()
{
    const UpdateState current = m_state;
    if (current.phase() != UpdatePhase::ready || !current.installerPath())
        co_return UpdateInstallResult{false, UpdateInstallError::missingPackage};
    const QString path = *current.installerPath();
    const std::optional<QString> expected = current.info() ? current.info()->sha256 : std::nullopt;

    // The file has waited in the downloads folder since it was verified; it is started only if
    // it is still that file. A missing file is left to the launcher, which reports it.
    bool unchanged = true;
    if (QFileInfo(path).isFile())
        unchanged = co_await m_downloads.matchesChecksum(path, expected);
    if (!unchanged) {
        AppLogger::warn(LogChannel::update, QStringLiteral("install refused: installer no longer matches its signed "
                                                           "digest (")
                                                + path + u')');
        publish(m_state.copyWith({.installError = UpdateInstallError::missingPackage}));
        co_return UpdateInstallResult{false, UpdateInstallError::missingPackage};
    }
    // The wait for the digest may have let a check replace the state, so only the installer that
    // was just verified may go on.
    if (m_state.phase() != UpdatePhase::ready || m_state.installerPath() != path)
        co_return UpdateInstallResult{false, UpdateInstallError::missingPackage};

    // From here a second install is refused and a newly started check returns early.
    publish(m_state.copyWith({.phase = UpdatePhase::installing}));
    const UpdateInstallResult result = co_await m_hooks.launchInstaller(path, m_fromMsixPackage);
    if (result.ok) {
        co_await runBeforeExit();
        // The default hook only asks the event loop to end, so the result is still returned to the
        // caller.
        m_hooks.exitProcess(0);
        co_return result;
    }
    // Back to ready with the error attached, so the same installer can be started again.
    publish(m_state.copyWith({.phase = UpdatePhase::ready, .installError = result.error}));
    co_return result;
}

// The installer is already running: the step gets a bounded time, and whatever happens to it,
// the program ends.
QCoro::Task<void> UpdateService::runBeforeExit()
{
    if (!m_hooks.prepareForExit)
        co_return;
    // Entered before the step starts: a hook that finishes without suspending calls leave inside
    // the next line.
    m_exitGate.enter();
    // Not awaited, so that the limit below can expire while the step is still running.
    runBeforeExitStep();
    const bool finished = co_await m_exitGate.waitUntilReleased(m_options.beforeExitLimit);
    if (!finished) {
        AppLogger::warn(LogChannel::update, QStringLiteral("before-exit step failed: timed out after ")
                                                + QString::number(m_options.beforeExitLimit.count())
                                                + QStringLiteral(" ms"));
    }
}

QCoro::Task<void> UpdateService::runBeforeExitStep()
{
    try {
        co_await m_hooks.prepareForExit();
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::update, QStringLiteral("before-exit step failed: ") + describeException(error));
    } catch (...) {
        AppLogger::warn(LogChannel::update, QStringLiteral("before-exit step failed: unknown error"));
    }
    // Every exception is caught above so that this line is reached; otherwise an early failure
    // would cost the whole time limit.
    m_exitGate.leave();
}

void UpdateService::dispose()
{
    // Set first, so nothing triggered by the calls below can publish. Running coroutines are not
    // awaited; they end at their next test of the flag or run out silently.
    m_disposed = true;
    m_poller.stop();
    disconnect(this, &UpdateService::stateChanged, nullptr, nullptr);
    m_checker->dispose();
}

} // namespace quorvel
