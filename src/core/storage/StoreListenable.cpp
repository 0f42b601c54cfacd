#include "core/storage/StoreListenable.h"

#include "core/storage/RecordStore.h"

#include <QMetaMethod>

namespace quorvel {

StoreListenable::StoreListenable(RecordStore &store, std::optional<QSet<RecordKey>> keys, QObject *parent)
    : QObject(parent), m_store(&store), m_keys(std::move(keys))
{
}

StoreListenable::~StoreListenable() = default;

bool StoreListenable::hasListeners() const
{
    return isSignalConnected(QMetaMethod::fromSignal(&StoreListenable::changed));
}

void StoreListenable::storeChanged(const RecordKey &, const std::optional<RecordValue> &)
{
    Q_EMIT changed();
}

void StoreListenable::connectNotify(const QMetaMethod &)
{
    updateSubscription();
}

void StoreListenable::disconnectNotify(const QMetaMethod &)
{
    updateSubscription();
}

void StoreListenable::updateSubscription()
{
    const bool wanted = hasListeners() && !m_store.isNull();
    if (wanted == static_cast<bool>(m_subscription))
        return;
    if (!wanted) {
        disconnect(m_subscription);
        m_subscription = {};
        return;
    }
    m_subscription = connect(m_store.data(), &RecordStore::changed, this,
                             [this](const RecordKey &key, const std::optional<RecordValue> &value) {
                                 if (!m_keys || m_keys->contains(key))
                                     storeChanged(key, value);
                             });
}

} // namespace quorvel
