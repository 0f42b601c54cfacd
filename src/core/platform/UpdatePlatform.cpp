/*
 * Holds the path and process helpers that differ by platform. Paths are joined and rewritten as
 * plain text without touching the disk, and startDetachedProcess() turns a failed start into a
 * result instead of an exception.
 */
#include "core/platform/UpdatePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>

namespace quorvel::platform {

QString joinPath(const QString &left, const QString &right, QChar separator)
{
    if (left.endsWith(u'/') || left.endsWith(u'\\'))
        return left + right;
    return left + separator + right;
}

QString joinNativePath(const QString &left, const QString &right)
{
    // Parts that come from the toolkit (the temporary folder, the documents folder) are written with "/" everywhere.
    return QDir::toNativeSeparators(joinPath(left, right, QDir::separator()));
}

bool isMsixPackagePath(const QString &executablePath)
{
    QString path = executablePath.toLower();
    // With one separator and one letter case a single search is enough: "C:/Program
    // Files/WindowsApps/X/a.exe" becomes "c:\program files\windowsapps\x\a.exe". The separators on
    // both sides of the folder name keep "MyWindowsApps" from matching.
    path.replace(u'/', u'\\');
    return path.contains(QStringLiteral("\\windowsapps\\"));
}

bool isRunningFromMsixPackage()
{
#ifdef Q_OS_WIN
    return isMsixPackagePath(QDir::toNativeSeparators(QCoreApplication::applicationFilePath()));
#else
    return false;
#endif
}

QString runningExecutableDir()
{
    // applicationDirPath() needs an application object; without one the current folder is used.
    const QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    return dir.isEmpty() ? QDir::currentPath() : QDir::toNativeSeparators(dir);
}

QString shellOpenProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("explorer.exe");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("open");
#else
    return QStringLiteral("xdg-open");
#endif
}

DetachedStart startDetachedProcess(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // The child gets an empty input instead of sharing this process's standard input.
    process.setStandardInputFile(QProcess::nullDevice());
    if (process.startDetached())
        return {true, {}};
    // A failed start thus carries some text even when Qt gives no reason.
    QString reason = process.errorString();
    if (reason.isEmpty())
        reason = QStringLiteral("could not start ") + program;
    return {false, reason};
}

} // namespace quorvel::platform
