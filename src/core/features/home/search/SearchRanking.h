#pragma once

#include "core/features/phrases/domain/Phrase.h"

#include <QList>
#include <QStringList>
#include <QStringView>

namespace quorvel {

class LevenshteinCache;

// How well an item answers a query, best first. Every class but `none` is a match under the search rule.
enum class SearchRelevance {
    // The item's normalised text is the query.
    wholePhrase,
    // Every query word begins one of the item's words.
    wordPrefixes,
    // The text contains the query, or every query word lies inside one of the item's words.
    substring,
    // The item matches only with typos allowed.
    typo,
    none,
};

// The class of one item, from the same normalised texts and words that matchesSearch takes. An empty query is
// contained in every text and ranks all items alike, as substrings.
SearchRelevance searchRelevance(QStringView normalizedText, const QStringList &words, QStringView normalizedQuery,
                                const QStringList &queryWords, LevenshteinCache &distances);

// The phrases that match the normalised query (or its form in the other keyboard layout, when given), best first:
// by class, then the most uses, then the latest use; phrases equal in all three keep their order. A phrase that
// matches both forms counts with its better class. For a list where the best answer has to come first (quick
// find); the main grid keeps its own order.
QList<Phrase> rankPhrasesBySearch(const QList<Phrase> &phrases, const QString &normalizedQuery,
                                  const QString &otherLayoutQuery = QString());

} // namespace quorvel
