#pragma once

#include "core/logging/LogLevel.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace quorvel {

// The session log file, opened once and kept open for appending. Past the size limit only error
// events are written, after one marker line. Write failures lose the event and nothing more.
class LogFileOutput
{
public:
    static constexpr qint64 sizeLimit = 0x500000; // 5 MiB
    static constexpr char limitMarker[] = "--- log size limit reached, only errors are written from now on ---";

    explicit LogFileOutput(std::optional<QString> path);
    LogFileOutput(const LogFileOutput &) = delete;
    LogFileOutput &operator=(const LogFileOutput &) = delete;

    // `lines` are complete lines, each ending with "\n". Error events are flushed to disk.
    void write(LogLevel level, const QByteArray &lines);
    void flush();

    [[nodiscard]] bool limitReached() const { return m_limitReached; }

private:
    bool ensureOpen();
    void append(const QByteArray &bytes);

    std::optional<QString> m_path;
    QFile m_file;
    bool m_openFailed = false;
    qint64 m_size = 0;
    bool m_limitReached = false;
};

} // namespace quorvel
