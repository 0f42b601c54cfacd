#pragma once

#include "core/services/update/UpdateInfo.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <optional>

namespace quorvel {

// Runs the update poll at start and then on a fixed interval, never two at once, and announces a
// ready update once per version.
class UpdatePollingService : public QObject
{
    Q_OBJECT

public:
    // Yields the info of a ready installer, or nothing.
    using PollOperation = std::function<QCoro::Task<std::optional<UpdateInfo>>()>;
    using ReadyCallback = std::function<void(const UpdateInfo &)>;

    static constexpr std::chrono::milliseconds defaultInterval = std::chrono::seconds(1800);

    UpdatePollingService(PollOperation poll, ReadyCallback onReady,
                         std::chrono::milliseconds interval = defaultInterval, QObject *parent = nullptr);

    // Starts the periodic timer (once) and runs one poll at once; its failure is passed on.
    QCoro::Task<void> start();
    // One poll, unless one is running already.
    QCoro::Task<void> triggerNow();
    void stop();

    [[nodiscard]] bool isBusy() const noexcept { return m_busy; }

private:
    QCoro::Task<void> runTick();

    PollOperation m_poll;
    ReadyCallback m_onReady;
    std::chrono::milliseconds m_interval;
    std::optional<QTimer> m_timer;
    bool m_busy = false;
    QString m_lastNotifiedVersion;
};

} // namespace quorvel
