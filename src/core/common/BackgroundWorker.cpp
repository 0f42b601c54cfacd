#include "core/common/BackgroundWorker.h"

#include <QThread>

namespace quorvel {

bool BackgroundWorker::canStartJobs() const
{
    // The awaiting coroutine is resumed through the calling thread's event loop; without one the
    // result could never come back, so the work stays here.
    const QThread *current = QThread::currentThread();
    return m_pool != nullptr && current != nullptr && current->eventDispatcher() != nullptr;
}

} // namespace quorvel
