#include "core/features/images/data/ImagesFolder.h"

#include "core/logging/LogEnvironment.h"
#include "core/logging/LogPaths.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

QString resolveImagesDir()
{
    return resolveImagesDirFor(SystemLogEnvironment());
}

QString resolveImagesDirFor(const LogEnvironment &environment)
{
    // The images sit beside the logs, so both follow one rule for the data folder.
    const QString logDir = LogPaths::resolveLogDir(environment);
    return LogPaths::join(QDir::toNativeSeparators(QFileInfo(logDir).path()), QStringLiteral("images"));
}

} // namespace quorvel
