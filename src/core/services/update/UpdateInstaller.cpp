/*
 * Starts a downloaded installer as a separate process and turns the outcome into a result value
 * with a log entry. It does not check the file's digest, so that has to happen before the call.
 */
#include "core/services/update/UpdateInstaller.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/platform/UpdatePlatform.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

QStringList silentInstallerArguments()
{
    // These are Inno Setup switches: no windows, no message boxes, no restart and no opening
    // question.
    return {QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"),
            QStringLiteral("/SP-")};
}

QCoro::Task<UpdateInstallResult> launchUpdateInstaller(QString path, bool fromMsixPackage)
{
    // A folder at this path is refused like a missing file.
    if (!QFileInfo(path).isFile()) {
        AppLogger::warn(LogChannel::update, QStringLiteral("install failed: installer missing (") + path + u')');
        co_return UpdateInstallResult{false, UpdateInstallError::missingPackage};
    }
    try {
        // Explorer takes a path only with the system's own separators.
        const QString systemPath = QDir::toNativeSeparators(path);
        // An MSIX package is not a program that can run by itself, so the shell opens it, and the
        // silent switches do not apply.
        const platform::DetachedStart start =
            fromMsixPackage ? platform::startDetachedProcess(platform::shellOpenProgram(), {systemPath})
                            : platform::startDetachedProcess(systemPath, silentInstallerArguments());
        if (!start.started) {
            AppLogger::error(LogChannel::update, QStringLiteral("installer launch failed"), start.error);
            co_return UpdateInstallResult{false, UpdateInstallError::launchFailed};
        }
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::update, QStringLiteral("installer launch failed (unknown)"),
                         describeException(error));
        co_return UpdateInstallResult{false, UpdateInstallError::unknown};
    }
    // Success means the process was started, not that the installation finished; for MSIX that
    // process is the shell program.
    AppLogger::info(LogChannel::update, QStringLiteral("installer launched (msix=")
                                            + (fromMsixPackage ? QStringLiteral("true") : QStringLiteral("false"))
                                            + QStringLiteral("): ") + path);
    co_return UpdateInstallResult{true, UpdateInstallError::none};
}

} // namespace quorvel
