/*
 * Decides whether one item answers a query, with the cheap tests first: an empty query, then the
 * whole query inside the text, and only then word against word. In that last step every query word
 * needs some item word that contains it or lies within its edit allowance, with distances taken
 * from the caller's cache.
 */
#include "core/features/home/search/SearchMatcher.h"

#include "core/features/home/search/LevenshteinCache.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel {

namespace {

bool _isWordMatch(QStringView token, QStringView word, LevenshteinCache &distances)
{
    if (word.contains(token)) {
        return true;
    }
    if (token.size() < minimumFuzzyTokenLength) {
        return false;
    }
    // The allowance follows the query word's length, not the item word's: a four-unit token allows
    // one edit, so a six-unit word is rejected on length alone.
    const int allowed = allowedEditDistance(token.size());
    // The length gap alone already exceeds the allowance for most pairs, and costs nothing to check.
    if (std::abs(word.size() - token.size()) > allowed) {
        return false;
    }
    return distances.distance(token, word) <= allowed;
}

bool _tokenMatchesAnyWord(QStringView token, const QStringList &words, LevenshteinCache &distances)
{
    return std::any_of(words.cbegin(), words.cend(),
                       [&](const QString &word) { return _isWordMatch(token, word, distances); });
}

} // namespace

bool matchesSearch(QStringView normalizedText, const QStringList &words, QStringView normalizedQuery,
                   const QStringList &queryWords, LevenshteinCache &distances)
{
    if (normalizedQuery.isEmpty()) {
        return true;
    }
    if (normalizedText.contains(normalizedQuery)) {
        return true;
    }
    if (words.isEmpty() || queryWords.isEmpty()) {
        return false;
    }
    return std::all_of(queryWords.cbegin(), queryWords.cend(),
                       [&](const QString &token) { return _tokenMatchesAnyWord(token, words, distances); });
}

} // namespace quorvel
