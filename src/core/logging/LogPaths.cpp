/*
 * Chooses the log folder from the environment and builds the names of session and crash logs. The
 * first usable variable decides the folder, and a name gets an extra part only when the plain one
 * exists on disk. No folder or file is created here.
 */
#include "core/logging/LogPaths.h"

#include "core/logging/LogEnvironment.h"
#include "core/platform/UpdatePlatform.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

namespace {

QString twoDigits(int value)
{
    // Zero-padded to two digits, so 7 becomes "07"; LogFolder reads the stamp's fields by fixed
    // position.
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

std::optional<QString> nonEmptyVariable(const LogEnvironment &environment, const char *name)
{
    // Not trimmed, unlike the override, so a value of blanks counts as set.
    QString value = environment.variable(name);
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

} // namespace

QString LogPaths::join(const QString &left, const QString &right)
{
    return platform::joinNativePath(left, right);
}

std::optional<QString> LogPaths::dataDirOverride(const LogEnvironment &environment)
{
    QString value = environment.variable("FERL_DATA_DIR").trimmed();
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

QString LogPaths::resolveLogDir(const LogEnvironment &environment)
{
    const QString logs = QStringLiteral("logs");
    if (const auto dataDir = dataDirOverride(environment))
        return join(*dataDir, logs);
    // Tried before HOME, so APPDATA wins where both are set.
    if (const auto appData = nonEmptyVariable(environment, "APPDATA"))
        return join(join(*appData, QStringLiteral("Ferl")), logs);
    if (const auto home = nonEmptyVariable(environment, "HOME"))
        return join(join(*home, QStringLiteral(".ferl")), logs);
    return join(environment.workingDirectory(), logs);
}

QString LogPaths::stamp(const QDateTime &localTime)
{
    const QDate date = localTime.date();
    const QTime time = localTime.time();
    return QString::number(date.year()) + twoDigits(date.month()) + twoDigits(date.day()) + u'-' +
           twoDigits(time.hour()) + twoDigits(time.minute()) + twoDigits(time.second());
}

QString LogPaths::sessionLogPath(const QString &logDir, const QDateTime &localTime, qint64 processId)
{
    const QString base = QStringLiteral("ferl-") + stamp(localTime);
    const QString path = join(logDir, base + QStringLiteral(".log"));
    if (!QFileInfo::exists(path))
        return path;
    // LogFolder does not parse this longer form as a stamp, so such a log sorts by its
    // modification time.
    return join(logDir, base + u'-' + QString::number(processId) + QStringLiteral(".log"));
}

QString LogPaths::crashLogPath(const QString &folder, const QDateTime &localTime)
{
    const QString base = QStringLiteral("crash-") + stamp(localTime);
    const QString path = join(folder, base + QStringLiteral(".log"));
    if (!QFileInfo::exists(path))
        return path;
    // The millisecond is not padded, so 7 gives "-7". This second name is not checked for
    // existence.
    return join(folder, base + u'-' + QString::number(localTime.time().msec()) + QStringLiteral(".log"));
}

} // namespace quorvel
