#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace quorvel {

// The files of the log folder: pruning old session and crash logs, and choosing the one to export.
class LogFolder
{
public:
    static constexpr int keptSessionLogs = 10;
    static constexpr int keptCrashLogs = 10;

    LogFolder() = delete;

    // Keeps the ten newest session logs and the ten newest crash logs, and drops crash logs older than
    // the oldest kept session log. Does nothing when there is no session log. Failures are ignored.
    static void cleanupOldLogs(const std::optional<QString> &logDir);

    // The crash log with the latest modification time; none without a folder or crash log.
    [[nodiscard]] static std::optional<QString> latestCrashLog(const std::optional<QString> &logDir);

    // The latest crash log when it was modified strictly after the session log, else the session log;
    // whichever exists when only one does.
    [[nodiscard]] static std::optional<QString> resolveExportSource(const std::optional<QString> &logDir,
                                                                    const std::optional<QString> &sessionLogPath);

    // The time a log file sorts by: the stamp in its name ("ferl-20250131-094501.log" after `prefix`), or
    // its modification time when the name carries no plain stamp; the epoch when neither can be read.
    [[nodiscard]] static QDateTime sortTime(const QString &path, const QString &prefix);
};

} // namespace quorvel
