#include "core/ui_state/SnackTimerFactory.h"

#include <QObject>
#include <QPointer>
#include <QTimerEvent>

#include <algorithm>
#include <limits>
#include <unordered_map>

namespace quorvel {

namespace {

// One QObject serves every timer through timer ids, so that a callback that drops its own handle
// never deletes the object that is delivering the event.
class EventLoopTimers final : public QObject, public SnackTimerFactory
{
public:
    std::unique_ptr<SnackTimer> start(std::chrono::milliseconds duration, std::function<void()> onTimeout) override;

    void cancel(int timerId)
    {
        if (m_callbacks.erase(timerId) > 0) {
            killTimer(timerId);
        }
    }

protected:
    void timerEvent(QTimerEvent *event) override
    {
        const auto found = m_callbacks.find(event->timerId());
        if (found == m_callbacks.end()) {
            return;
        }
        const std::function<void()> callback = std::move(found->second);
        m_callbacks.erase(found);
        killTimer(event->timerId());
        callback();
    }

private:
    std::unordered_map<int, std::function<void()>> m_callbacks;
};

class EventLoopTimer final : public SnackTimer
{
public:
    EventLoopTimer(EventLoopTimers *owner, int timerId) : m_owner(owner), m_timerId(timerId) {}
    ~EventLoopTimer() override
    {
        if (m_owner != nullptr) {
            m_owner->cancel(m_timerId);
        }
    }

private:
    QPointer<EventLoopTimers> m_owner;
    int m_timerId;
};

std::unique_ptr<SnackTimer> EventLoopTimers::start(std::chrono::milliseconds duration, std::function<void()> onTimeout)
{
    // QObject timers take an int of milliseconds; a year does not fit, and such a timer is meant
    // never to fire anyway.
    const auto clamped = std::min<std::chrono::milliseconds::rep>(duration.count(), std::numeric_limits<int>::max());
    const int timerId = startTimer(std::chrono::milliseconds(clamped), Qt::PreciseTimer);
    if (timerId == 0) {
        return std::make_unique<EventLoopTimer>(nullptr, 0);
    }
    m_callbacks.emplace(timerId, std::move(onTimeout));
    return std::make_unique<EventLoopTimer>(this, timerId);
}

} // namespace

std::unique_ptr<SnackTimerFactory> SnackTimerFactory::system()
{
    return std::make_unique<EventLoopTimers>();
}

} // namespace quorvel
