#pragma once

#include "core/storage/RecordStore.h"
#include "core/storage/views/ListListenable.h"
#include "core/storage/views/StoreRecords.h"

#include <QPointer>

namespace quorvel {

// Every record of one store, in key order, refreshed after every change of the store.
template <typename T> class BoxValuesListenable final : public ListListenable<T>
{
public:
    explicit BoxValuesListenable(RecordStore &store, QObject *parent = nullptr)
        : ListListenable<T>(parent), m_store(&store)
    {
        this->watch(store);
    }

protected:
    [[nodiscard]] typename ListListenable<T>::List build() const override
    {
        if (m_store.isNull())
            return {};
        return recordsIn<T>(*m_store);
    }

private:
    QPointer<RecordStore> m_store;
};

} // namespace quorvel
