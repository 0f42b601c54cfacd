/*
 * Drives a supplied poll coroutine from a repeating timer and from direct calls, both going
 * through triggerNow. The busy flag drops overlapping calls, and the last announced version holds
 * back repeats.
 */
#include "core/services/update/UpdatePollingService.h"

#include <exception>

namespace quorvel {

UpdatePollingService::UpdatePollingService(PollOperation poll, ReadyCallback onReady,
                                           std::chrono::milliseconds interval, QObject *parent)
    : QObject(parent), m_poll(std::move(poll)), m_onReady(std::move(onReady)), m_interval(interval)
{
}

QCoro::Task<void> UpdatePollingService::start()
{
    if (!m_timer) {
        m_timer.emplace();
        m_timer->setInterval(m_interval);
        connect(&*m_timer, &QTimer::timeout, this, [this] { runTick(); });
        m_timer->start();
    }
    co_await triggerNow();
}

// A tick does not wait for the poll and does not care how it ended.
QCoro::Task<void> UpdatePollingService::runTick()
{
    try {
        co_await triggerNow();
    } catch (...) {
    }
}

QCoro::Task<void> UpdatePollingService::triggerNow()
{
    // A call during a running poll finishes at once; it does not wait for that poll's result.
    if (m_busy)
        co_return;
    m_busy = true;
    std::exception_ptr failure;
    try {
        const std::optional<UpdateInfo> info = co_await m_poll();
        const QString version = info ? info->latestVersion.trimmed() : QString();
        if (info && info->hasUpdate && !version.isEmpty() && version != m_lastNotifiedVersion) {
            // Recorded before the callback runs, so a callback that throws is not called again for
            // the same version on the next tick.
            m_lastNotifiedVersion = version;
            if (m_onReady)
                m_onReady(*info);
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // The failure is kept until the flag is cleared; rethrowing earlier would block every later
    // poll.
    m_busy = false;
    if (failure)
        std::rethrow_exception(failure);
}

void UpdatePollingService::stop()
{
    if (m_timer)
        m_timer->stop();
}

} // namespace quorvel
