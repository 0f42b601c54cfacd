#pragma once

#include <QStringList>
#include <QStringView>

namespace quorvel {

class LevenshteinCache;

// Query words shorter than this match by containment only; typos in one- and two-letter words would match nearly
// everything.
inline constexpr qsizetype minimumFuzzyTokenLength = 3;

// How many edits a query word of the given length (in UTF-16 code units) may be away from a card word:
// 1 for 3-4 units, 2 for 5-7, 3 from 8 on; 0 below three units, where only containment counts.
constexpr int allowedEditDistance(qsizetype tokenLength)
{
    if (tokenLength < minimumFuzzyTokenLength) {
        return 0;
    }
    if (tokenLength <= 4) {
        return 1;
    }
    return tokenLength <= 7 ? 2 : 3;
}

// Whether an item matches a query. The item comes as its normalised text and that text's words, the query likewise;
// an item matches when it contains the whole query, or when every query word is contained in, or a few edits away
// from, at least one of the item's words. An empty query matches everything.
bool matchesSearch(QStringView normalizedText, const QStringList &words, QStringView normalizedQuery,
                   const QStringList &queryWords, LevenshteinCache &distances);

} // namespace quorvel
