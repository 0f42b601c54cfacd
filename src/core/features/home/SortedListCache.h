#pragma once

#include "core/features/home/search/SearchIndex.h"
#include "core/features/home/search/SearchResultMemo.h"

#include <memory>

namespace quorvel {

// The sorted copy of the list a repository hands over, with the search's normalisation cache built from it. Both
// are rebuilt only when the list object or the order changes, so that typing and scrolling never sort or normalise.
// The version counts rebuilds and enters the search memo's key, so that a remembered search result never outlives
// the list it was computed from.
template <typename T, typename Access> class SortedListCache
{
public:
    explicit SortedListCache(bool initialOrder) : m_order(initialOrder) {}

    // sort(list, order) returns the sorted copy. Returns whether anything was rebuilt.
    template <typename Sort> bool sync(const SharedList<T> &items, bool order, Sort &&sort)
    {
        if (items == m_source && order == m_order) {
            return false;
        }
        // The source is held, not only compared, so that a freed list's address cannot pass for it.
        m_source = items;
        m_order = order;
        ++m_version;
        m_sorted = std::make_shared<const QList<T>>(items ? sort(*items, order) : QList<T>());
        m_index.rebuild(m_sorted, Access{});
        return true;
    }

    const SharedList<T> &sorted() const { return m_sorted; }
    bool order() const { return m_order; }
    qint64 version() const { return m_version; }
    SearchIndex &index() { return m_index; }
    const SearchIndex &index() const { return m_index; }

private:
    SharedList<T> m_source;
    bool m_order;
    qint64 m_version = 0;
    SharedList<T> m_sorted = std::make_shared<const QList<T>>();
    SearchIndex m_index;
};

} // namespace quorvel
