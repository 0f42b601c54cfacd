#include "core/logging/LogFileOutput.h"

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

namespace quorvel {

namespace {

// QFile::flush only empties Qt's buffer; an error line must survive a power cut as well.
void syncToDisk(QFile &file)
{
    const int descriptor = file.handle();
    if (descriptor < 0)
        return;
#ifdef Q_OS_WIN
    _commit(descriptor);
#else
    ::fsync(descriptor);
#endif
}

} // namespace

LogFileOutput::LogFileOutput(std::optional<QString> path) : m_path(std::move(path)) {}

bool LogFileOutput::ensureOpen()
{
    if (m_file.isOpen())
        return true;
    if (!m_path || m_openFailed)
        return false;
    m_file.setFileName(*m_path);
    // Unbuffered: each event is one write, so the file is complete up to the last line whatever
    // happens to the process afterwards.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered)) {
        m_openFailed = true;
        return false;
    }
    m_size = m_file.size();
    return true;
}

void LogFileOutput::append(const QByteArray &bytes)
{
    const qint64 written = m_file.write(bytes);
    if (written > 0)
        m_size += written;
}

void LogFileOutput::write(LogLevel level, const QByteArray &lines)
{
    if (!ensureOpen())
        return;
    const bool isError = level >= LogLevel::error;
    if (m_limitReached && !isError)
        return;
    append(lines);
    if (!m_limitReached && m_size > sizeLimit) {
        m_limitReached = true;
        append(QByteArray(limitMarker) + '\n');
    }
    if (isError)
        flush();
}

void LogFileOutput::flush()
{
    if (!m_file.isOpen())
        return;
    m_file.flush();
    syncToDisk(m_file);
}

} // namespace quorvel
