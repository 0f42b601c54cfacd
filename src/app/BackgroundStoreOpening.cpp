#include "app/BackgroundStoreOpening.h"

#include <QThread>
#include <QtConcurrent/QtConcurrentRun>

#include <QCoro/QCoroFuture>

namespace quorvel {

BackgroundStoreOpening::BackgroundStoreOpening(StoreRegistry &registry)
{
    QThread *const owner = QThread::currentThread();
    m_future = QtConcurrent::run([this, &registry, owner] {
        try {
            m_stores = StorageBootstrap(registry).openStores(owner);
        } catch (...) {
            m_error = std::current_exception();
        }
    });
}

BackgroundStoreOpening::~BackgroundStoreOpening()
{
    // The worker fills the registry; it cannot be left running once its owner is gone.
    m_future.waitForFinished();
}

QCoro::Task<OpenedStores> BackgroundStoreOpening::stores()
{
    co_await m_future;
    if (m_error) {
        std::rethrow_exception(m_error);
    }
    co_return *m_stores;
}

} // namespace quorvel
