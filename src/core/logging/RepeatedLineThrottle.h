#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace quorvel {

// Keeps a line that comes again and again (a toolkit warning raised on every frame) from filling the
// log's size budget: its first occurrence is written at once, later ones are only counted, and at most
// one line per interval then says how many there were. A count left over when the repetition stops is
// written with the next line that passes through after the interval. Knows no clock: the caller tells
// the time. Not thread-safe.
class RepeatedLineThrottle
{
public:
    static constexpr qint64 defaultIntervalMicroseconds = 5'000'000;
    // Lines seen within the last interval that are remembered; beyond that, new lines pass uncounted.
    static constexpr qsizetype maxTrackedLines = 64;

    struct Release
    {
        QString key;
        // 1 for the line itself; more for a line standing for that many occurrences since it was last written.
        qint64 occurrences = 1;

        friend bool operator==(const Release &, const Release &) = default;
    };

    explicit RepeatedLineThrottle(qint64 intervalMicroseconds = defaultIntervalMicroseconds);

    // What to write now that `key` occurred at `now` (microseconds), in order: the counts of other lines
    // whose interval has passed, then `key` itself unless it is only counted.
    [[nodiscard]] QList<Release> admit(const QString &key, qint64 now);

private:
    struct Tracked
    {
        qint64 lastWritten = 0;
        qint64 counted = 0; // occurrences since lastWritten that were not written
    };

    qint64 m_interval;
    QHash<QString, Tracked> m_lines;
};

} // namespace quorvel
