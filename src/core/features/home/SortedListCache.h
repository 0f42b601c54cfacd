#pragma once

#include "core/features/home/search/SearchIndex.h"
#include "core/features/home/search/SearchResultMemo.h"

#include <memory>

namespace quorvel {

// The sorted copy of the list a repository hands over, with the search's normalisation cache built from it. Both
// are rebuilt only when the list object or the order changes, so that typing and scrolling never sort or normalise.
// The version counts rebuilds and enters the search memo's key, so that a remembered search result never outlives
// the list it was computed from.
//
// The index follows the list lazily, on its first use: a frame without a query (the first frame of the program
// among them) needs only the sorted list. Building an index from nothing is the one costly case; buildIndex() may
// do it on another thread, and adoptIndex() hands the result over.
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
        m_indexStale = true;
        return true;
    }

    const SharedList<T> &sorted() const { return m_sorted; }
    bool order() const { return m_order; }
    qint64 version() const { return m_version; }
    SearchIndex &index()
    {
        refreshIndex();
        return *m_index;
    }
    const SearchIndex &index() const
    {
        refreshIndex();
        return *m_index;
    }

    // Whether the index of the current list would have to be built from nothing. A stale index that holds items
    // is cheap to bring up to date: unchanged texts are carried over.
    bool needsFreshIndex() const { return m_indexStale && m_index->itemCount() == 0 && !m_sorted->isEmpty(); }

    // Safe on any thread: the list is immutable and only read.
    static std::shared_ptr<SearchIndex> buildIndex(const SharedList<T> &list)
    {
        auto index = std::make_shared<SearchIndex>();
        index->rebuild(list, Access{});
        return index;
    }

    // Takes an index that buildIndex() made from `list`; ignored when the cache has moved on to another list or
    // has brought its own index up to date in the meantime.
    void adoptIndex(const SharedList<T> &list, std::shared_ptr<SearchIndex> index)
    {
        if (index && list == m_sorted && m_indexStale) {
            m_index = std::move(index);
            m_indexStale = false;
        }
    }

private:
    void refreshIndex() const
    {
        if (m_indexStale) {
            m_index->rebuild(m_sorted, Access{});
            m_indexStale = false;
        }
    }

    SharedList<T> m_source;
    bool m_order;
    qint64 m_version = 0;
    SharedList<T> m_sorted = std::make_shared<const QList<T>>();
    // Brought up to date by const readers too: the index is a cache of the sorted list, not state of its own.
    mutable std::shared_ptr<SearchIndex> m_index = std::make_shared<SearchIndex>();
    mutable bool m_indexStale = false;
};

} // namespace quorvel
