#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace quorvel {

// A running one-shot timer; destroying the handle cancels it.
class SnackTimer
{
public:
    virtual ~SnackTimer() = default;
};

// The notices' lifetimes are a seam so that tests can move time by hand.
class SnackTimerFactory
{
public:
    virtual ~SnackTimerFactory() = default;

    // Runs onTimeout once after `duration` unless the returned handle is destroyed first. The
    // callback may destroy its own handle.
    [[nodiscard]] virtual std::unique_ptr<SnackTimer> start(std::chrono::milliseconds duration,
                                                            std::function<void()> onTimeout) = 0;

    // Timers of the event loop of the calling thread.
    [[nodiscard]] static std::unique_ptr<SnackTimerFactory> system();
};

} // namespace quorvel
