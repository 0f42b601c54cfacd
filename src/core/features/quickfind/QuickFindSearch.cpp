/*
 * Answers a query by normalising it, filtering the list and ranking the matches, with the index
 * and caches kept between calls.
 */
#include "core/features/quickfind/QuickFindSearch.h"

#include "core/features/home/search/HomeSearchAccess.h"
#include "core/features/home/search/SearchFilter.h"
#include "core/features/home/search/SearchText.h"
#include "core/features/quickfind/QuickFindOrder.h"

namespace quorvel {

QList<Phrase> QuickFindSearch::find(const SharedList<Phrase> &phrases, QStringView typed)
{
    if (!phrases) {
        return {};
    }
    const PhraseSearchAccess access;
    // Compares the list's identity, not its contents. `m_indexed` keeps the old list alive, so a
    // new one cannot reappear at its address.
    if (phrases.get() != m_indexed.get()) {
        m_index.rebuild(phrases, access);
        m_indexed = phrases;
        ++m_version;
    }
    const QString query = normalizeSearchText(typed);
    const QString memoKey = QString::number(m_version) + QChar(u'\0') + query;
    const SharedList<Phrase> matches = filterBySearch(phrases, query, memoKey, m_memo, m_index, m_distances, access);
    return topQuickFindResults(*matches, maxResults);
}

} // namespace quorvel
