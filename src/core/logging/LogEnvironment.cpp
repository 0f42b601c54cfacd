/*
 * Answers the log's questions from the running process through Qt, turning folder paths to native
 * separators because Qt reports them with forward slashes.
 */
#include "core/logging/LogEnvironment.h"

#include <QCoreApplication>
#include <QDir>

namespace quorvel {

QString SystemLogEnvironment::variable(const char *name) const
{
    return qEnvironmentVariable(name);
}

QString SystemLogEnvironment::workingDirectory() const
{
    return QDir::toNativeSeparators(QDir::currentPath());
}

QString SystemLogEnvironment::tempDirectory() const
{
    return QDir::toNativeSeparators(QDir::tempPath());
}

qint64 SystemLogEnvironment::processId() const
{
    return QCoreApplication::applicationPid();
}

} // namespace quorvel
