#pragma once

#include "core/logging/LogChannel.h"

#include <QString>

#include <exception>
#include <memory>
#include <optional>

namespace quorvel {

class Clock;
class LogEnvironment;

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
    // An error line plus a crash log (at most one crash log every ten seconds), for errors that
    // nothing above the caller will handle.
    static void errorWithCrashLog(LogChannel channel, const QString &message, const QString &error,
                                  const QString &stackTrace = {});
    // Routes Qt's own warnings, critical and fatal messages into the log.
    static void registerToolkitHandlers();

    // Copies the most relevant log file to targetPath; false when there is none. Throws
    // FileSystemError when the copy fails.
    static bool exportLog(const QString &targetPath);

    [[nodiscard]] static QString logDirPath();
    [[nodiscard]] static std::optional<QString> logFilePath();
    [[nodiscard]] static std::optional<QString> dataDirOverride();

    // Test seam: closes the session log, forgets every state (as if the process had just started),
    // takes back the toolkit handlers, and makes later calls read time and the environment from the
    // given sources (null: the real ones).
    static void resetForTesting(std::shared_ptr<const Clock> clock = nullptr,
                                std::shared_ptr<const LogEnvironment> environment = nullptr);
};

} // namespace quorvel
