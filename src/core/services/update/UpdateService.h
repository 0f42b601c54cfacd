#pragma once

#include "core/common/Clock.h"
#include "core/services/update/AsyncGate.h"
#include "core/services/update/UpdateChecker.h"
#include "core/services/update/UpdateDownloadsFolder.h"
#include "core/services/update/UpdatePollingService.h"
#include "core/services/update/UpdateResults.h"
#include "core/services/update/UpdateState.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace quorvel {

// What the root component hands the update service. Unset entries fall back to the program's
// own: the key from UpdateKeyResolver, the version from the built-in manifest, the installer
// started by launchUpdateInstaller and QCoreApplication::exit.
struct UpdateServiceHooks
{
    std::function<QCoro::Task<void>()> prepareForExit; // close the stores, flush the log
    std::function<void(const UpdateInfo &)> onUpdateReady;
    std::function<QCoro::Task<QString>()> resolveKey;
    std::function<QCoro::Task<QString>()> loadVersion;
    std::function<QCoro::Task<UpdateInstallResult>(QString path, bool fromMsixPackage)> launchInstaller;
    std::function<void(int exitCode)> exitProcess;
};

struct UpdateServiceOptions
{
    std::chrono::milliseconds pollInterval = UpdatePollingService::defaultInterval;
    std::chrono::milliseconds beforeExitLimit = std::chrono::seconds(3);
    std::chrono::milliseconds progressInterval = std::chrono::milliseconds(150);
    std::shared_ptr<const Clock> clock; // unset: the system clock
};

// The whole update flow behind one observable state: polls the server, downloads and verifies a
// new installer by itself, announces it once per version and, on request, starts it and ends the
// program. Checks and downloads run one at a time; their failures become phases, not exceptions.
class UpdateService : public QObject
{
    Q_OBJECT

public:
    UpdateService(std::unique_ptr<UpdateChecker> checker, UpdateDownloadsFolder downloads, bool fromMsixPackage,
                  UpdateServiceHooks hooks, UpdateServiceOptions options = {}, QObject *parent = nullptr);
    ~UpdateService() override;

    [[nodiscard]] const UpdateState &state() const noexcept { return m_state; }
    [[nodiscard]] bool isRunningFromMsixPackage() const noexcept { return m_fromMsixPackage; }
    // Whether this build knows an update server to ask at all.
    [[nodiscard]] bool hasUpdateServer() const noexcept { return m_checker->hasServer(); }
    [[nodiscard]] const UpdateDownloadsFolder &downloads() const noexcept { return m_downloads; }

    // Removes leftover partial downloads, then starts polling with one check at once.
    QCoro::Task<void> start();
    // One check-and-prepare, or waiting for the one running; yields the state afterwards.
    QCoro::Task<UpdateState> checkNow();
    // Downloads the installer of the current info again: that of a newer release, or the one an
    // MSIX installation moves to.
    QCoro::Task<void> retryDownload();
    // Starts the ready installer; on success runs the before-exit step and ends the process.
    QCoro::Task<UpdateInstallResult> install();
    void dispose();

Q_SIGNALS:
    void stateChanged(const quorvel::UpdateState &state);

private:
    using Operation = std::function<QCoro::Task<void>()>;

    QCoro::Task<void> runExclusive(Operation operation);
    QCoro::Task<std::optional<UpdateInfo>> pollOnce();
    QCoro::Task<void> checkAndPrepare();
    QCoro::Task<void> prepareInstaller(UpdateState start, std::optional<UpdateInfo> info);
    QCoro::Task<void> download(UpdateInfo info);
    QCoro::Task<void> runBeforeExit();
    QCoro::Task<void> runBeforeExitStep();
    void onDownloadProgress(qint64 received, std::optional<qint64> total);
    [[nodiscard]] bool movesToInstaller(const UpdateInfo &info) const;
    void publish(const UpdateState &state);

    std::unique_ptr<UpdateChecker> m_checker;
    UpdateDownloadsFolder m_downloads;
    bool m_fromMsixPackage;
    UpdateServiceHooks m_hooks;
    UpdateServiceOptions m_options;
    UpdateState m_state;
    AsyncGate m_operationGate;
    AsyncGate m_exitGate;
    std::optional<qint64> m_lastProgressAt;
    bool m_disposed = false;
    UpdatePollingService m_poller;
};

} // namespace quorvel
