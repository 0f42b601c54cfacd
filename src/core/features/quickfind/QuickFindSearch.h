#pragma once

#include "core/features/home/search/LevenshteinCache.h"
#include "core/features/home/search/SearchIndex.h"
#include "core/features/home/search/SearchResultMemo.h"
#include "core/features/phrases/domain/Phrase.h"

#include <QList>
#include <QStringView>

namespace quorvel {

// The phrases the quick-find palette lists for what the user typed: those the main screen's search would keep for
// the same text, the best few first (QuickFindOrder). Keeps its own normalisation index and distance cache, built
// again only when the library hands out a new list, so that a keystroke costs the matching and no normalisation.
class QuickFindSearch
{
public:
    static constexpr qsizetype maxResults = 8;

    QuickFindSearch() = default;
    QuickFindSearch(const QuickFindSearch &) = delete;
    QuickFindSearch &operator=(const QuickFindSearch &) = delete;

    // `typed` is the raw text of the field; an empty or separator-only text lists the phrases used most.
    [[nodiscard]] QList<Phrase> find(const SharedList<Phrase> &phrases, QStringView typed);

private:
    SearchIndex m_index;
    LevenshteinCache m_distances;
    SearchResultMemo<Phrase> m_memo;
    SharedList<Phrase> m_indexed;
    qint64 m_version = 0;
};

} // namespace quorvel
