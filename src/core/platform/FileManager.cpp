/*
 * Shows a folder by starting the platform's file manager as a detached process, with the folder's
 * path in native separators as its argument.
 */
#include "core/platform/FileManager.h"

#include <QDir>

namespace quorvel::platform {

QString fileManagerProgram()
{
#ifdef Q_OS_WIN
    return QStringLiteral("explorer");
#else
    return shellOpenProgram();
#endif
}

DetachedStart openFolderInFileManager(const QString &folder)
{
    return startDetachedProcess(fileManagerProgram(), {QDir::toNativeSeparators(folder)});
}

} // namespace quorvel::platform
