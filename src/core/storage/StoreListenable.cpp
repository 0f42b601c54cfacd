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
    // Called after the connection is in place and outside Qt's locks, so subscribing here
    // means no change event is missed between connect() and the first event.
    if (!m_subscription && hasListeners())
        subscribe();
}

void StoreListenable::disconnectNotify(const QMetaMethod &)
{
    // Qt may call this with its connection lock held, where no QObject function may be used;
    // whether anyone still listens is checked once control is back in the event loop.
    QMetaObject::invokeMethod(this, &StoreListenable::updateSubscription, Qt::QueuedConnection);
}

void StoreListenable::updateSubscription()
{
    const bool wanted = hasListeners();
    if (wanted && !m_subscription) {
        subscribe();
    } else if (!wanted && m_subscription) {
        disconnect(m_subscription);
        m_subscription = {};
    }
}

void StoreListenable::subscribe()
{
    if (m_store.isNull())
        return;
    m_subscription = connect(m_store.data(), &RecordStore::changed, this,
                             [this](const RecordKey &key, const std::optional<RecordValue> &value) {
                                 if (!m_keys || m_keys->contains(key))
                                     storeChanged(key, value);
                             });
}

} // namespace quorvel
