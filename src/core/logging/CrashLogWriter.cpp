/*
 * Limits how often a crash log may start, and writes one as a header followed by a copy of the
 * session log. The two halves are independent: write does not consult the interval, so a caller
 * that wants the limit calls tryStart first and writes only on true.
 */
#include "core/logging/CrashLogWriter.h"

#include "core/logging/LogLineFormatter.h"
#include "core/logging/LogPaths.h"

#include <QFile>
#include <QSaveFile>

namespace quorvel {

bool CrashLogWriter::tryStart(qint64 nowMicroseconds)
{
    // A clock set back is no reason to stay silent for the time it went back.
    if (m_lastCrashMicroseconds) {
        const qint64 elapsed = nowMicroseconds - *m_lastCrashMicroseconds;
        if (elapsed >= 0 && elapsed < minimumIntervalMicroseconds)
            return false;
    }
    // Recorded before anything is written, so a write that fails still uses up the interval.
    m_lastCrashMicroseconds = nowMicroseconds;
    return true;
}

std::optional<QString> CrashLogWriter::write(const QString &folder, qint64 nowMicroseconds, const QString &error,
                                             const QString &stackTrace, const std::optional<QString> &sessionLogPath)
{
    QString header = QStringLiteral("Crash captured at ") + LogLineFormatter::timestamp(nowMicroseconds) + u'\n' +
                     QStringLiteral("Error: ") + error + u'\n';
    if (!stackTrace.isEmpty())
        header += QStringLiteral("Stack trace: ") + stackTrace + u'\n';
    header += QStringLiteral("--- session log ---\n");

    QByteArray content = header.toUtf8();
    if (sessionLogPath) {
        QFile session(*sessionLogPath);
        // A session log that cannot be opened is left out; the header is still written.
        if (session.open(QIODevice::ReadOnly))
            content += session.readAll();
    }

    const QString path = LogPaths::crashLogPath(folder, LogLineFormatter::localTime(nowMicroseconds));
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so an earlier failure leaves an existing file
    // as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit())
        return std::nullopt;
    return path;
}

} // namespace quorvel
