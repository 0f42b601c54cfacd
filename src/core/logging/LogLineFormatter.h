#pragma once

#include "core/logging/LogChannel.h"
#include "core/logging/LogLevel.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace quorvel {

// Turns one log event into its lines of text.
class LogLineFormatter
{
public:
    LogLineFormatter() = delete;

    // Local time, ISO 8601 with milliseconds, plus three digits of microseconds when they are not zero;
    // no zone designator ("2025-01-31T09:45:01.123456").
    [[nodiscard]] static QString timestamp(qint64 microsecondsSinceEpoch);
    [[nodiscard]] static QDateTime localTime(qint64 microsecondsSinceEpoch);

    // "<time> [LEVEL] [channel] message", then "ERROR: <error>" and the stack trace when they are not
    // empty; every line ends with "\n". UTF-8.
    [[nodiscard]] static QByteArray format(qint64 microsecondsSinceEpoch, LogLevel level, LogChannel channel,
                                           const QString &message, const QString &error, const QString &stackTrace);
};

} // namespace quorvel
