/*
 * Clears the busy flag before emitting released(), so a caller woken by the signal does not find
 * the ended operation still marked as running.
 */
#include "core/services/update/AsyncGate.h"

#include <qcoro/qcorosignal.h>

namespace quorvel {

void AsyncGate::leave()
{
    m_busy = false;
    Q_EMIT released();
}

QCoro::Task<bool> AsyncGate::waitUntilReleased(std::chrono::milliseconds limit)
{
    if (!m_busy)
        co_return true;
    const auto released = co_await qCoro(this, &AsyncGate::released, limit);
    co_return released.has_value();
}

} // namespace quorvel
