#pragma once

#include "core/bootstrap/StorageBootstrap.h"

#include <QFuture>

#include <QCoro/QCoroTask>

#include <exception>
#include <optional>

namespace quorvel {

class StoreRegistry;

// Opens the stores on a worker from the moment it is created, so that reading a large library runs in parallel
// with the start of the toolkit and the window instead of after it. The stores belong to the creating thread.
// The registry must outlive this object, which waits for the worker when it goes away early.
class BackgroundStoreOpening
{
public:
    explicit BackgroundStoreOpening(StoreRegistry &registry);
    ~BackgroundStoreOpening();

    BackgroundStoreOpening(const BackgroundStoreOpening &) = delete;
    BackgroundStoreOpening &operator=(const BackgroundStoreOpening &) = delete;

    // The open stores, or what opening them threw, thrown again. Awaited on the creating thread, which then
    // needs a running event loop unless the opening has already finished.
    QCoro::Task<OpenedStores> stores();

private:
    // Written by the worker only; read once the future has finished.
    std::optional<OpenedStores> m_stores;
    std::exception_ptr m_error;
    QFuture<void> m_future;
};

} // namespace quorvel
