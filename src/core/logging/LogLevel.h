/*
 * Ranks the log levels and names them for a log line; LogFileOutput compares levels with >=, so
 * the order of the enumerators matters.
 */
#pragma once

#include <QString>

namespace quorvel {

// In increasing severity.
enum class LogLevel { debug, info, warning, error };

[[nodiscard]] inline QString logLevelName(LogLevel level)
{
    switch (level) {
    case LogLevel::debug: return QStringLiteral("DEBUG");
    case LogLevel::info: return QStringLiteral("INFO");
    case LogLevel::warning: return QStringLiteral("WARNING");
    case LogLevel::error: return QStringLiteral("ERROR");
    }
    return QStringLiteral("ERROR");
}

} // namespace quorvel
