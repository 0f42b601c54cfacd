#pragma once

#include <QString>

#include <optional>

namespace quorvel {

// Writes crash logs: the error, its stack trace and a copy of the session log. At most one every
// ten seconds, so that an error repeating in a loop cannot fill the disk.
class CrashLogWriter
{
public:
    static constexpr qint64 minimumIntervalMicroseconds = 10'000'000;

    // True when no crash log was started in the last ten seconds; then `now` counts as the latest one.
    [[nodiscard]] bool tryStart(qint64 nowMicroseconds);

    // Writes "crash-<stamp>.log" into `folder` in one piece, replacing a file of that name. Returns
    // the path written, or none when writing failed.
    static std::optional<QString> write(const QString &folder, qint64 nowMicroseconds, const QString &error,
                                        const QString &stackTrace, const std::optional<QString> &sessionLogPath);

private:
    std::optional<qint64> m_lastCrashMicroseconds;
};

} // namespace quorvel
