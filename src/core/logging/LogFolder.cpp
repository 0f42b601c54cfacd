/*
 * Prunes the log folder and picks the log to export, keeping no state between calls. Cleanup
 * orders files by the stamp in their names and falls back to the modification time, while the
 * export choice compares modification times only. Cleanup cuts crash logs to their limit first,
 * then session logs; when session logs had to go, the oldest one kept sets the age below which the
 * remaining crash logs go too.
 */
#include "core/logging/LogFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

const QString sessionPrefix = QStringLiteral("ferl-");
const QString crashPrefix = QStringLiteral("crash-");
const QString logSuffix = QStringLiteral(".log");

struct LogEntry
{
    QString path;
    QDateTime sortTime;
};

// Case-sensitive, and the part between prefix and suffix is not checked, so names with a process
// id or millisecond added match too.
bool isLogNamed(const QString &name, const QString &prefix)
{
    return name.startsWith(prefix) && name.endsWith(logSuffix);
}

// Plain files only, in name order so that ties sort the same way on every run.
QFileInfoList listFiles(const QString &logDir)
{
    return QDir(logDir).entryInfoList(QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDir::Name);
}

std::optional<int> parseNumber(const QString &text, qsizetype from, qsizetype length)
{
    bool ok = false;
    const int value = text.mid(from, length).toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// Out-of-range fields roll over into the next unit, as a calendar would count them.
std::optional<QDateTime> parseStamp(const QString &stamp)
{
    // A name with a process id or millisecond added is longer than 15 characters, so it is
    // rejected here and sorts by modification time.
    if (stamp.size() != 15 || stamp.at(8) != u'-')
        return std::nullopt;
    const auto year = parseNumber(stamp, 0, 4);
    const auto month = parseNumber(stamp, 4, 2);
    const auto day = parseNumber(stamp, 6, 2);
    const auto hour = parseNumber(stamp, 9, 2);
    const auto minute = parseNumber(stamp, 11, 2);
    const auto second = parseNumber(stamp, 13, 2);
    if (!year || !month || !day || !hour || !minute || !second)
        return std::nullopt;
    // Adding to 1 January makes the fields carry over: 20250230 is 1 January plus one month plus
    // 29 days, which is 2 March 2025.
    const QDate date = QDate(*year, 1, 1).addMonths(*month - 1).addDays(*day - 1);
    const QDateTime midnight(date, QTime(0, 0));
    const QDateTime time = midnight.addSecs(qint64(*hour) * 3600 + qint64(*minute) * 60 + *second);
    if (!time.isValid())
        return std::nullopt;
    return time;
}

void sortNewestFirst(std::vector<LogEntry> &entries)
{
    // Stable, so files with equal times stay in the name order listFiles gave them.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const LogEntry &a, const LogEntry &b) { return a.sortTime > b.sortTime; });
}

std::optional<QDateTime> modificationTime(const QString &path)
{
    const QDateTime time = QFileInfo(path).lastModified();
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

} // namespace

QDateTime LogFolder::sortTime(const QString &path, const QString &prefix)
{
    const QString name = QFileInfo(path).fileName();
    // "ferl-20250131-094501.log" has 24 characters, so this takes 24 - 5 - 4 = 15 of them from
    // index 5. The file name must start with prefix and end with the log suffix.
    const QString stamp = name.mid(prefix.size(), name.size() - prefix.size() - logSuffix.size());
    if (const auto parsed = parseStamp(stamp))
        return *parsed;
    return modificationTime(path).value_or(QDateTime::fromMSecsSinceEpoch(0));
}

void LogFolder::cleanupOldLogs(const std::optional<QString> &logDir)
{
    if (!logDir || !QFileInfo(*logDir).isDir())
        return;

    std::vector<LogEntry> sessions;
    std::vector<LogEntry> crashes;
    for (const QFileInfo &file : listFiles(*logDir)) {
        const QString name = file.fileName();
        const QString path = file.filePath();
        if (isLogNamed(name, sessionPrefix))
            sessions.push_back({path, sortTime(path, sessionPrefix)});
        else if (isLogNamed(name, crashPrefix))
            crashes.push_back({path, sortTime(path, crashPrefix)});
    }
    if (sessions.empty())
        return;

    sortNewestFirst(crashes);
    // Dropping the entry along with the file means the age check below visits only crash logs that
    // survived the count.
    while (crashes.size() > keptCrashLogs) {
        QFile::remove(crashes.back().path);
        crashes.pop_back();
    }

    sortNewestFirst(sessions);
    // With ten session logs or fewer, crash logs are limited by count alone and not by age.
    if (sessions.size() <= keptSessionLogs)
        return;
    // With 12 session logs, indexes 0 to 9 stay, index 9 gives the cutoff, and 10 and 11 are
    // removed.
    const QDateTime oldestKept = sessions[keptSessionLogs - 1].sortTime;
    for (auto it = sessions.begin() + keptSessionLogs; it != sessions.end(); ++it)
        QFile::remove(it->path);
    for (const LogEntry &crash : crashes) {
        // Strict, so a crash log with the same time as the oldest kept session log stays.
        if (crash.sortTime < oldestKept)
            QFile::remove(crash.path);
    }
}

std::optional<QString> LogFolder::latestCrashLog(const std::optional<QString> &logDir)
{
    if (!logDir || !QFileInfo(*logDir).isDir())
        return std::nullopt;
    std::optional<QString> latest;
    QDateTime latestTime;
    for (const QFileInfo &file : listFiles(*logDir)) {
        if (!isLogNamed(file.fileName(), crashPrefix))
            continue;
        const QDateTime time = file.lastModified();
        // Strict, so among equal times the first in name order wins.
        if (!latest || time > latestTime) {
            latest = file.filePath();
            latestTime = time;
        }
    }
    return latest;
}

std::optional<QString> LogFolder::resolveExportSource(const std::optional<QString> &logDir,
                                                      const std::optional<QString> &sessionLogPath)
{
    const std::optional<QString> crash = latestCrashLog(logDir);
    // A session log that has vanished from disk cannot be exported; a crash log still can.
    const std::optional<QString> session =
        sessionLogPath && QFileInfo::exists(*sessionLogPath) ? sessionLogPath : std::nullopt;
    // With one missing there is nothing to compare; with both missing the result is none.
    if (!crash || !session)
        return crash ? crash : session;

    const auto crashTime = modificationTime(*crash);
    const auto sessionTime = modificationTime(*session);
    // Equal times, or one that cannot be read, fall through to the session log.
    if (crashTime && sessionTime && *crashTime > *sessionTime)
        return crash;
    return session;
}

} // namespace quorvel
