#include "core/storage/views/ListListenableBase.h"

#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"

namespace quorvel {

ListListenableBase::ListListenableBase(QObject *parent) : QObject(parent) {}

ListListenableBase::~ListListenableBase() = default;

void ListListenableBase::watch(RecordStore &store)
{
    // Connecting is what makes the store view subscribe; it stays subscribed for our whole life, so
    // the cached list can never miss a change.
    auto view = store.listenable();
    connect(view.get(), &StoreListenable::changed, this, &ListListenableBase::sourceChanged);
    m_storeViews.push_back(std::move(view));
}

void ListListenableBase::watch(const ListListenableBase &source)
{
    connect(&source, &ListListenableBase::changed, this, &ListListenableBase::sourceChanged);
}

void ListListenableBase::sourceChanged()
{
    m_stale = true;
    Q_EMIT changed();
}

} // namespace quorvel
