/*
 * Answers edit-distance requests from a hash map keyed by both words joined into one string, and
 * computes a distance only on a miss. Look-ups share one key buffer, which even the const check
 * rewrites, so one instance must not serve two threads at once.
 */
#include "core/features/home/search/LevenshteinCache.h"

#include <algorithm>
#include <vector>

namespace quorvel {

int LevenshteinCache::distance(QStringView a, QStringView b)
{
    buildKey(a, b);
    const auto found = m_distances.constFind(m_keyBuffer);
    if (found != m_distances.cend()) {
        return found.value();
    }
    const int value = _levenshteinDistance(a, b);
    if (m_distances.size() >= maxEntries) {
        m_distances.clear();
    }
    // A copy of exactly the key's size, so that the buffer keeps its own storage for the next look-up.
    m_distances.insert(QString(m_keyBuffer.constData(), m_keyBuffer.size()), value);
    return value;
}

bool LevenshteinCache::contains(QStringView a, QStringView b) const
{
    buildKey(a, b);
    return m_distances.contains(m_keyBuffer);
}

void LevenshteinCache::buildKey(QStringView a, QStringView b) const
{
    m_keyBuffer.resize(0);
    m_keyBuffer.reserve(a.size() + 1 + b.size());
    m_keyBuffer.append(a);
    // The separator keeps the border between the words: without it, ("ab", "c") and ("a", "bc")
    // would share a key.
    m_keyBuffer.append(QChar(u'\0'));
    m_keyBuffer.append(b);
}

int LevenshteinCache::_levenshteinDistance(QStringView a, QStringView b)
{
    if (a == b) {
        return 0;
    }
    if (a.isEmpty()) {
        return int(b.size());
    }
    if (b.isEmpty()) {
        return int(a.size());
    }
    std::vector<int> previous(std::size_t(b.size()) + 1);
    std::vector<int> current(previous.size());
    for (std::size_t j = 0; j < previous.size(); ++j) {
        // Turning an empty prefix of a into the first j units of b takes j insertions.
        previous[j] = int(j);
    }
    for (qsizetype i = 0; i < a.size(); ++i) {
        current[0] = int(i) + 1;
        for (qsizetype j = 0; j < b.size(); ++j) {
            const auto cell = std::size_t(j);
            const int substitution = previous[cell] + (a[i] == b[j] ? 0 : 1);
            // The cheapest of insertion, deletion and substitution. For "cat" and "cut" the rows
            // end as 1 0 1 2, then 2 1 1 2, then 3 2 2 1, giving 1.
            current[cell + 1] = std::min({current[cell] + 1, previous[cell + 1] + 1, substitution});
        }
        std::swap(previous, current);
    }
    // The last swap left the finished row in previous.
    return previous.back();
}

} // namespace quorvel
