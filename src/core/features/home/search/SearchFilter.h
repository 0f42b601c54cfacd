#pragma once

#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchIndex.h"
#include "core/features/home/search/SearchMatcher.h"
#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/home/search/SearchText.h"

#include <QVarLengthArray>
#include <vector>

namespace quorvel {

// Keeps, in input order, the items that match the normalised query. An empty query returns the input list itself
// without touching the memo; otherwise the result is memoised under memoKey, and a repeated call with the same key
// returns the same list object. When every item matches, the result is the input list itself.
//
// The result is exactly that of matchesSearch over each item's normalised text and words, computed the fast way:
// each query word is decided once against the distinct words of the library (SearchVocabulary), and an item is
// checked by reading one flag per word. The whole-query containment test of matchesSearch needs no pass of its own:
// when an item's text contains the query, every query word lies inside one of the item's words and so matches it
// anyway. Items whose id the index does not hold are normalised on the spot and matched by matchesSearch.
template <typename T, typename Access>
    requires SearchItemAccess<Access, T>
SharedList<T> filterBySearch(const SharedList<T> &items, const QString &query, const QString &memoKey,
                             SearchResultMemo<T> &memo, SearchIndex &index, LevenshteinCache &distances,
                             const Access &access)
{
    if (query.isEmpty() || !items) {
        return items;
    }
    return memo.resolve(memoKey, [&] {
        const QStringList queryWords = splitWords(query);
        const std::vector<SearchIndex::Slot> &positionSlots = index.slotsFor(items, access);

        std::vector<SearchVocabulary::WordMatches> heldTables;
        QVarLengthArray<const quint8 *, 8> tables;
        for (const QString &token : queryWords) {
            heldTables.push_back(index.vocabulary().matchesFor(token));
            tables.append(heldTables.back()->data());
        }

        const auto matchesByRule = [&](const QString &text) {
            return matchesSearch(text, splitWords(text), query, queryWords, distances);
        };
        std::vector<qsizetype> keptPositions;
        for (qsizetype i = 0; i < items->size(); ++i) {
            const SearchIndex::Slot slot = positionSlots[std::size_t(i)];
            bool matches = false;
            if (slot == SearchIndex::noSlot) {
                matches = matchesByRule(normalizeSearchText(access.text(items->at(i))));
            } else if (queryWords.isEmpty()) {
                // Only an unnormalised query of nothing but spaces has no words; containment alone decides.
                matches = matchesByRule(index.normalizedText(slot));
            } else {
                matches = index.hasWordsInAll(slot, tables);
            }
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

} // namespace quorvel
