/*
 * Decides which lines to write now from one table of recent lines. admit settles the other lines
 * first, which can free a slot that a new key then takes.
 */
#include "core/logging/RepeatedLineThrottle.h"

namespace quorvel {

RepeatedLineThrottle::RepeatedLineThrottle(qint64 intervalMicroseconds) : m_interval(intervalMicroseconds) {}

QList<RepeatedLineThrottle::Release> RepeatedLineThrottle::admit(const QString &key, qint64 now)
{
    QList<Release> released;
    for (auto line = m_lines.begin(); line != m_lines.end();) {
        // The incoming key is left for the second step, which adds this occurrence to its count.
        if (line.key() == key || now - line->lastWritten < m_interval) {
            ++line;
        } else if (line->counted > 0) {
            // Written now, so the line keeps its one line per interval should it come back at once.
            released.append({line.key(), line->counted});
            *line = {now, 0};
            ++line;
        } else {
            // Nothing was held back, so no count is lost.
            line = m_lines.erase(line);
        }
    }

    const auto found = m_lines.find(key);
    if (found == m_lines.end()) {
        if (m_lines.size() < maxTrackedLines)
            m_lines.insert(key, {now, 0});
        released.append({key, 1});
    } else if (now - found->lastWritten < m_interval) {
        ++found->counted;
    } else {
        // Two counted repeats plus this occurrence give 3.
        released.append({key, found->counted + 1});
        *found = {now, 0};
    }
    return released;
}

} // namespace quorvel
