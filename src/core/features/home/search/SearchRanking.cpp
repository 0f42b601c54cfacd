/*
 * Grades each phrase against a query and returns the matching ones best first. A phrase is
 * normalised and split on the spot, graded once per query form, and kept as a small record of its
 * sort keys and input position. The records are sorted, and only then are the phrases themselves
 * gathered in that order.
 */
#include "core/features/home/search/SearchRanking.h"

#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchMatcher.h"
#include "core/features/home/search/SearchText.h"

#include <algorithm>
#include <vector>

namespace quorvel {

namespace {

template <typename WordTest>
bool everyTokenHasWord(const QStringList &queryWords, const QStringList &words, WordTest wordTest)
{
    return std::all_of(queryWords.cbegin(), queryWords.cend(), [&](const QString &token) {
        return std::any_of(words.cbegin(), words.cend(), [&](const QString &word) { return wordTest(word, token); });
    });
}

// Takes the largest entry, so the history need not be in order; an empty history gives 0 and ranks
// behind any positive value.
qint64 lastUse(const Phrase &phrase)
{
    const QList<qint64> &history = phrase.usageHistory();
    return history.isEmpty() ? 0 : *std::max_element(history.cbegin(), history.cend());
}

struct Ranked
{
    SearchRelevance relevance;
    qint64 uses;
    qint64 lastUse;
    qsizetype position;
};

} // namespace

SearchRelevance searchRelevance(QStringView normalizedText, const QStringList &words, QStringView normalizedQuery,
                                const QStringList &queryWords, LevenshteinCache &distances)
{
    if (normalizedQuery.isEmpty()) {
        return SearchRelevance::substring;
    }
    if (normalizedText == normalizedQuery) {
        return SearchRelevance::wholePhrase;
    }
    // The tests run from the best class to the worst and the first that holds decides. Word order
    // plays no part here: the query "app re" grades the text "red apple" as wordPrefixes. The
    // check for an empty list is needed because all_of is true when there is nothing to test.
    if (!queryWords.isEmpty() && everyTokenHasWord(queryWords, words, [](const QString &word, const QString &token) {
            return word.startsWith(token);
        })) {
        return SearchRelevance::wordPrefixes;
    }
    if (normalizedText.contains(normalizedQuery) ||
        (!queryWords.isEmpty() && everyTokenHasWord(queryWords, words, [](const QString &word, const QString &token) {
            return word.contains(token);
        }))) {
        return SearchRelevance::substring;
    }
    // Containment has already failed here, so a match means that at least one query word needed an
    // edit.
    return matchesSearch(normalizedText, words, normalizedQuery, queryWords, distances) ? SearchRelevance::typo
                                                                                        : SearchRelevance::none;
}

QList<Phrase> rankPhrasesBySearch(const QList<Phrase> &phrases, const QString &normalizedQuery,
                                  const QString &otherLayoutQuery)
{
    QStringList queries{normalizedQuery};
    // An empty query already matches every phrase as a substring; a second form beside it could
    // only lift some phrases above the others.
    if (!otherLayoutQuery.isEmpty() && !normalizedQuery.isEmpty()) {
        queries.append(otherLayoutQuery);
    }
    std::vector<QStringList> queryWords;
    for (const QString &query : queries) {
        queryWords.push_back(splitWords(query));
    }
    LevenshteinCache distances;

    std::vector<Ranked> ranked;
    for (qsizetype position = 0; position < phrases.size(); ++position) {
        const Phrase &phrase = phrases.at(position);
        const QString text = normalizeSearchText(phrase.text());
        const QStringList words = splitWords(text);
        auto best = SearchRelevance::none;
        for (qsizetype form = 0; form < queries.size(); ++form) {
            // Relies on the enumerators being declared best first: the smaller value is the better
            // class, and none, the largest, gives way to any match.
            best = std::min(best,
                            searchRelevance(text, words, queries.at(form), queryWords[std::size_t(form)], distances));
        }
        if (best != SearchRelevance::none) {
            ranked.push_back({best, phrase.usageCount(), lastUse(phrase), position});
        }
    }
    // Stability matters, since phrases equal in all three keys must keep their input order. Of two
    // typo matches with five uses each, the one used later comes first.
    std::stable_sort(ranked.begin(), ranked.end(), [](const Ranked &a, const Ranked &b) {
        if (a.relevance != b.relevance) {
            return a.relevance < b.relevance;
        }
        if (a.uses != b.uses) {
            return a.uses > b.uses;
        }
        return a.lastUse > b.lastUse;
    });

    QList<Phrase> result;
    result.reserve(qsizetype(ranked.size()));
    for (const Ranked &entry : ranked) {
        result.append(phrases.at(entry.position));
    }
    return result;
}

} // namespace quorvel
