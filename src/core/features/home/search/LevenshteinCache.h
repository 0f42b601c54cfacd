#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace quorvel {

// Remembers edit distances between a query word and a card word across keystrokes, so that typing a character and
// deleting it again costs no new computation. Bounded: when full, the next new pair empties the whole map; partial
// eviction would cost more bookkeeping than recomputing the few pairs a query needs.
class LevenshteinCache
{
public:
    static constexpr qsizetype maxEntries = 20000;

    // The Levenshtein distance of a and b over UTF-16 code units. The pair is ordered: (a, b) and (b, a) are
    // remembered separately.
    int distance(QStringView a, QStringView b);

    qsizetype size() const { return m_distances.size(); }
    bool contains(QStringView a, QStringView b) const;

private:
    static int _levenshteinDistance(QStringView a, QStringView b);
    void buildKey(QStringView a, QStringView b) const;

    QHash<QString, int> m_distances;
    // Reused for every look-up so that a hit allocates nothing.
    mutable QString m_keyBuffer;
};

} // namespace quorvel
