#pragma once

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>

namespace quorvel {

// Marks that one asynchronous operation is running, so that callers who arrive meanwhile wait for
// its end instead of starting a second one.
class AsyncGate : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] bool isBusy() const noexcept { return m_busy; }
    void enter() { m_busy = true; }
    void leave();

    // Completes when the running operation has ended (at once when none runs). False when the
    // time limit ran out first; a negative limit waits without one.
    QCoro::Task<bool> waitUntilReleased(std::chrono::milliseconds limit = std::chrono::milliseconds{-1});

Q_SIGNALS:
    void released();

private:
    bool m_busy = false;
};

} // namespace quorvel
