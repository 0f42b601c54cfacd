#pragma once

#include <QObject>

#include <memory>
#include <vector>

namespace quorvel {

class RecordStore;
class StoreListenable;

// The untyped half of a list view: the changed() signal and the bookkeeping of what the list was
// derived from. A view goes stale on every change of a source it watches, says so at once through
// changed(), and rebuilds its list the next time someone asks for it; a batch of many keys therefore
// notifies once per key but costs one rebuild per reader.
class ListListenableBase : public QObject
{
    Q_OBJECT

public:
    ~ListListenableBase() override;

    ListListenableBase(const ListListenableBase &) = delete;
    ListListenableBase &operator=(const ListListenableBase &) = delete;

Q_SIGNALS:
    void changed();

protected:
    explicit ListListenableBase(QObject *parent = nullptr);

    // Every change event of `store` makes the list stale. The subscription lasts as long as this view.
    void watch(RecordStore &store);
    // Every notification of `source` makes the list stale.
    void watch(const ListListenableBase &source);

    [[nodiscard]] bool isStale() const noexcept { return m_stale; }
    void markFresh() const noexcept { m_stale = false; }

private:
    void sourceChanged();

    std::vector<std::unique_ptr<StoreListenable>> m_storeViews;
    mutable bool m_stale = true;
};

} // namespace quorvel
