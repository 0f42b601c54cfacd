#pragma once

#include "core/storage/views/ListListenableBase.h"

#include <QList>

#include <memory>

namespace quorvel {

// A change-notifying list of T. value() hands out an immutable list; after every change of the
// sources the next value() is a new list object, and without a change it is the same one, so readers
// can compare pointers to skip work.
template <typename T> class ListListenable : public ListListenableBase
{
public:
    using List = QList<T>;
    using ListPtr = std::shared_ptr<const List>;

    [[nodiscard]] ListPtr value() const
    {
        if (isStale() || !m_value) {
            // The old list stays alive until the new one exists, so the two can never share an address.
            ListPtr fresh = std::make_shared<const List>(build());
            m_value = std::move(fresh);
            markFresh();
        }
        return m_value;
    }

protected:
    using ListListenableBase::ListListenableBase;

    [[nodiscard]] virtual List build() const = 0;

private:
    mutable ListPtr m_value;
};

} // namespace quorvel
