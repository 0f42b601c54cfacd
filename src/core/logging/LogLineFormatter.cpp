/*
 * Renders a log event as text. Both timestamp and localTime go through split, so the time in a
 * line and the time used for a crash log's name agree to the millisecond.
 */
#include "core/logging/LogLineFormatter.h"

namespace quorvel {

namespace {

// Splits into whole milliseconds and the microseconds left over, rounding toward the past so that
// times before the epoch stay in order.
struct SplitTime
{
    qint64 milliseconds;
    int microseconds;
};

SplitTime split(qint64 microsecondsSinceEpoch)
{
    qint64 milliseconds = microsecondsSinceEpoch / 1000;
    qint64 rest = microsecondsSinceEpoch % 1000;
    // Integer division truncates toward zero: -1 gives 0 and rest -1, which becomes millisecond -1
    // with 999 microseconds left over.
    if (rest < 0) {
        rest += 1000;
        --milliseconds;
    }
    return {milliseconds, static_cast<int>(rest)};
}

} // namespace

QDateTime LogLineFormatter::localTime(qint64 microsecondsSinceEpoch)
{
    return QDateTime::fromMSecsSinceEpoch(split(microsecondsSinceEpoch).milliseconds);
}

QString LogLineFormatter::timestamp(qint64 microsecondsSinceEpoch)
{
    const SplitTime time = split(microsecondsSinceEpoch);
    QString text = QDateTime::fromMSecsSinceEpoch(time.milliseconds).toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    // Padding keeps the digits in place: 45 microseconds after .123 reads .123045, where unpadded
    // digits would read .12345.
    if (time.microseconds != 0)
        text += QStringLiteral("%1").arg(time.microseconds, 3, 10, QLatin1Char('0'));
    return text;
}

QByteArray LogLineFormatter::format(qint64 microsecondsSinceEpoch, LogLevel level, LogChannel channel,
                                    const QString &message, const QString &error, const QString &stackTrace)
{
    // Line breaks inside the texts are kept, so only the first line of an event is sure to carry
    // the time.
    QString text = timestamp(microsecondsSinceEpoch) + QStringLiteral(" [") + logLevelName(level) +
                   QStringLiteral("] [") + logChannelName(channel) + QStringLiteral("] ") + message + u'\n';
    if (!error.isEmpty())
        text += QStringLiteral("ERROR: ") + error + u'\n';
    if (!stackTrace.isEmpty())
        text += stackTrace + u'\n';
    return text.toUtf8();
}

} // namespace quorvel
