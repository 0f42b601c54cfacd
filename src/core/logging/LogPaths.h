#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvel {

class LogEnvironment;

// Where the log folder is and how session and crash logs are named.
class LogPaths
{
public:
    LogPaths() = delete;

    // Joins with the native separator, adding none when the left side already ends with one.
    [[nodiscard]] static QString join(const QString &left, const QString &right);

    // FERL_DATA_DIR, trimmed; none when unset or blank.
    [[nodiscard]] static std::optional<QString> dataDirOverride(const LogEnvironment &environment);
    // The override's "logs", else APPDATA's "Ferl/logs", else HOME's ".ferl/logs", else "logs" in the
    // working folder. Never empty.
    [[nodiscard]] static QString resolveLogDir(const LogEnvironment &environment);

    // YYYYMMDD-HHMMSS of a local time.
    [[nodiscard]] static QString stamp(const QDateTime &localTime);

    // "ferl-<stamp>.log", or "ferl-<stamp>-<pid>.log" when a log of that second already exists.
    [[nodiscard]] static QString sessionLogPath(const QString &logDir, const QDateTime &localTime, qint64 processId);
    // "crash-<stamp>.log", or "crash-<stamp>-<millisecond>.log" when that name is taken.
    [[nodiscard]] static QString crashLogPath(const QString &folder, const QDateTime &localTime);
};

} // namespace quorvel
