#pragma once

#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchIndex.h"
#include "core/features/home/search/SearchMatcher.h"
#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/home/search/SearchText.h"

#include <QVarLengthArray>
#include <algorithm>
#include <vector>

namespace quorvel {

// One form of a query as the filter uses it: the normalised text, its words, and the flags of every query word
// over the library's vocabulary.
struct SearchQueryForm
{
    SearchQueryForm(const QString &normalizedQuery, SearchVocabulary &vocabulary)
        : query(normalizedQuery), words(splitWords(normalizedQuery))
    {
        for (const QString &token : words) {
            heldTables.push_back(vocabulary.matchesFor(token));
            tables.append(heldTables.back()->data());
            const std::vector<quint8> &flags = *heldTables.back();
            matchesSomeItem = matchesSomeItem && std::find(flags.cbegin(), flags.cend(), 1) != flags.cend();
        }
    }

    QString query;
    QStringList words;
    std::vector<SearchVocabulary::WordMatches> heldTables;
    QVarLengthArray<const quint8 *, 8> tables;
    // False when a query word matches no word of the library, and so no item of the index: the usual case for the
    // form in the layout the user did not mean, which then costs no pass over the items.
    bool matchesSomeItem = true;
};

// Keeps, in input order, the items that match the normalised query. An empty query returns the input list itself
// without touching the memo; otherwise the result is memoised under memoKey, and a repeated call with the same key
// returns the same list object. When every item matches, the result is the input list itself.
//
// otherLayoutQuery, when not empty, is a second normalised form of the query (the same keys in the other keyboard
// layout); an item is then kept when either form matches it. The memo key must tell the forms apart.
//
// The result is exactly that of matchesSearch over each item's normalised text and words, computed the fast way:
// each query word is decided once against the distinct words of the library (SearchVocabulary), and an item is
// checked by reading one flag per word. The whole-query containment test of matchesSearch needs no pass of its own:
// when an item's text contains the query, every query word lies inside one of the item's words and so matches it
// anyway. Items whose id the index does not hold are normalised on the spot and matched by matchesSearch.
template <typename T, typename Access>
requires SearchItemAccess<Access, T> SharedList<T> filterBySearch(const SharedList<T> &items, const QString &query,
                                                                  const QString &otherLayoutQuery,
                                                                  const QString &memoKey, SearchResultMemo<T> &memo,
                                                                  SearchIndex &index, LevenshteinCache &distances,
                                                                  const Access &access)
{
    if (query.isEmpty() || !items) {
        return items;
    }
    return memo.resolve(memoKey, [&] {
        const std::vector<SearchIndex::Slot> &positionSlots = index.slotsFor(items, access);
        std::vector<SearchQueryForm> forms;
        forms.reserve(2);
        forms.emplace_back(query, index.vocabulary());
        if (!otherLayoutQuery.isEmpty()) {
            forms.emplace_back(otherLayoutQuery, index.vocabulary());
        }

        const auto matchesByRule = [&](const QString &text) {
            const QStringList words = splitWords(text);
            return std::any_of(forms.cbegin(), forms.cend(), [&](const SearchQueryForm &form) {
                return matchesSearch(text, words, form.query, form.words, distances);
            });
        };
        const auto matchesByFlags = [&](SearchIndex::Slot slot) {
            return std::any_of(forms.cbegin(), forms.cend(), [&](const SearchQueryForm &form) {
                // Only an unnormalised query of nothing but spaces has no words; containment alone decides.
                return form.words.isEmpty() ? matchesSearch(index.normalizedText(slot), index.words(slot), form.query,
                                                            form.words, distances)
                                            : form.matchesSomeItem && index.hasWordsInAll(slot, form.tables);
            });
        };
        std::vector<qsizetype> keptPositions;
        for (qsizetype i = 0; i < items->size(); ++i) {
            const SearchIndex::Slot slot = positionSlots[std::size_t(i)];
            const bool matches = slot == SearchIndex::noSlot
                                     ? matchesByRule(normalizeSearchText(access.text(items->at(i))))
                                     : matchesByFlags(slot);
            if (matches) {
                keptPositions.push_back(i);
            }
        }
        // Copying items is the dearest part of a broad query, so the list is allocated once, and not at all when
        // every item is kept.
        if (qsizetype(keptPositions.size()) == items->size()) {
            return items;
        }
        QList<T> kept;
        kept.reserve(qsizetype(keptPositions.size()));
        for (const qsizetype position : keptPositions) {
            kept.append(items->at(position));
        }
        return std::make_shared<const QList<T>>(std::move(kept));
    });
}

// The search with the query in one form only.
template <typename T, typename Access>
requires SearchItemAccess<Access, T> SharedList<T> filterBySearch(const SharedList<T> &items, const QString &query,
                                                                  const QString &memoKey, SearchResultMemo<T> &memo,
                                                                  SearchIndex &index, LevenshteinCache &distances,
                                                                  const Access &access)
{
    return filterBySearch(items, query, QString(), memoKey, memo, index, distances, access);
}

} // namespace quorvel
