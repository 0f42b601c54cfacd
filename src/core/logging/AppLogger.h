#pragma once

#include "core/logging/LogChannel.h"

#include <QString>

#include <exception>
#include <optional>

namespace quorvel {

// The one log of the process: a static facade every part of the program calls with a channel and
// an English message. Nothing here throws into callers except exportLog, whose copy failure the
// settings dialog reports.
class AppLogger
{
public:
    AppLogger() = delete;

    // Runs once per process; later calls do nothing. Never fails.
    static void init();

    static void debug(LogChannel channel, const QString &message);
    static void info(LogChannel channel, const QString &message);
    // `error` and `stackTrace` are written on their own lines when not empty.
    static void warn(LogChannel channel, const QString &message, const QString &error = {},
                     const QString &stackTrace = {});
    static void error(LogChannel channel, const QString &message, const QString &error = {},
                      const QString &stackTrace = {});
    static void warn(LogChannel channel, const QString &message, const std::exception &error);
    static void error(LogChannel channel, const QString &message, const std::exception &error);

    static void flush();

    // The handler of the guarded scope: an error line on channel app plus a crash log.
    static void logGuardedError(const QString &error, const QString &stackTrace = {});
    // Routes Qt's own warnings, critical and fatal messages into the log.
    static void registerToolkitHandlers();

    // Copies the most relevant log file to targetPath; false when there is none. Throws
    // FileSystemError when the copy fails.
    static bool exportLog(const QString &targetPath);

    [[nodiscard]] static QString logDirPath();
    [[nodiscard]] static std::optional<QString> logFilePath();
    [[nodiscard]] static std::optional<QString> dataDirOverride();
};

} // namespace quorvel
