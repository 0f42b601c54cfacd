#pragma once

#include "core/storage/RecordKey.h"
#include "core/storage/RecordValue.h"

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

namespace quorvel {

class RecordStore;

// A change-notifying view over one store. It follows the store's change events only while someone
// listens to its changed() signal, so an idle view costs nothing: it subscribes as soon as the
// first listener connects and lets go soon after the last one has gone (on the next event-loop turn). Views that keep
// derived lists override storeChanged() and emit changed() once their list is rebuilt.
class StoreListenable : public QObject
{
    Q_OBJECT

public:
    // `keys`: only changes of these keys count; none means every change counts.
    StoreListenable(RecordStore &store, std::optional<QSet<RecordKey>> keys, QObject *parent = nullptr);
    ~StoreListenable() override;

    [[nodiscard]] RecordStore *store() const noexcept { return m_store.data(); }
    [[nodiscard]] bool isSubscribed() const noexcept { return static_cast<bool>(m_subscription); }

Q_SIGNALS:
    void changed();

protected:
    // Called for every change event that passes the key filter; the default emits changed().
    virtual void storeChanged(const RecordKey &key, const std::optional<RecordValue> &value);

    // Whether anyone listens; views with signals of their own count those too.
    [[nodiscard]] virtual bool hasListeners() const;
    // Subscribes or lets go to match hasListeners(); call it when that changes by other means.
    void updateSubscription();

    void connectNotify(const QMetaMethod &signal) override;
    void disconnectNotify(const QMetaMethod &signal) override;

private:
    void subscribe();

    QPointer<RecordStore> m_store;
    std::optional<QSet<RecordKey>> m_keys;
    QMetaObject::Connection m_subscription;
};

} // namespace quorvel
