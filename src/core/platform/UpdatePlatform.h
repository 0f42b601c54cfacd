#pragma once

#include <QString>
#include <QStringList>

namespace quorvel::platform {

// Joins two path parts with `separator`, adding it only when the left part does not already end with a separator
// ("/" or "\\", both of which Windows takes).
[[nodiscard]] QString joinPath(const QString &left, const QString &right, QChar separator);

// Joins with the native separator and writes every separator of the result the native way: the form in which a path
// is shown or handed to the system.
[[nodiscard]] QString joinNativePath(const QString &left, const QString &right);

// True when the executable lives in a "WindowsApps" folder (any letter case, either separator):
// that is where Windows installs MSIX packages.
[[nodiscard]] bool isMsixPackagePath(const QString &executablePath);

// Whether this process runs from an MSIX package; always false where MSIX does not exist.
[[nodiscard]] bool isRunningFromMsixPackage();

// The folder of the running executable, or the current folder when it cannot be determined.
[[nodiscard]] QString runningExecutableDir();

// The program that opens a file the way the desktop shell would (Explorer on Windows).
[[nodiscard]] QString shellOpenProgram();

struct DetachedStart
{
    bool started = false;
    QString error; // why the start failed, empty on success
};

// Starts a process that outlives this one; never waits for it.
[[nodiscard]] DetachedStart startDetachedProcess(const QString &program, const QStringList &arguments);

} // namespace quorvel::platform
