/*
 * Remembers the log file's size as an offset and later reads from there to the end, so a test sees
 * only what was logged in between. The logger is flushed before each size check and each read, so
 * buffered lines fall on the right side of the mark.
 */
#include "LogTail.h"

#include "core/logging/AppLogger.h"

#include <QFile>
#include <QFileInfo>

namespace quorvel::test {

void LogTail::initLogger(const QString &dataDir)
{
    // Set before init so that the logger can find the folder when it starts.
    qputenv("FERL_DATA_DIR", dataDir.toUtf8());
    AppLogger::init();
}

LogTail::LogTail() : m_offset(currentSize()) {}

void LogTail::mark()
{
    m_offset = currentSize();
}

qint64 LogTail::currentSize()
{
    AppLogger::flush();
    const auto path = AppLogger::logFilePath();
    return path ? QFileInfo(*path).size() : 0;
}

QString LogTail::text() const
{
    AppLogger::flush();
    const auto path = AppLogger::logFilePath();
    if (!path)
        return {};
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList LogTail::lines() const
{
    // The line feed that ends the last entry would otherwise add an empty string.
    return text().split(u'\n', Qt::SkipEmptyParts);
}

int LogTail::count(const QString &fragment) const
{
    // Overlapping matches count separately: "aa" is found twice in "aaa".
    return static_cast<int>(text().count(fragment));
}

} // namespace quorvel::test
