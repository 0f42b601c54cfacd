#pragma once

#include <memory>

namespace quorvel {

class Clock;

// Hooks that bring errors from outside the program's own code into the log: Qt's warnings,
// critical and fatal messages (still printed the usual way first), and exceptions that end the
// process through std::terminate. A warning or critical message that repeats is written once and
// then counted (RepeatedLineThrottle, timed by `clock`), so that one raised on every frame cannot
// use up the log's size budget; fatal messages always pass.
class ToolkitHandlers
{
public:
    ToolkitHandlers() = delete;

    // Installs both hooks once; later calls do nothing until uninstall().
    static void install(std::shared_ptr<const Clock> clock);
    // Puts back the handlers that were there before install().
    static void uninstall();
};

} // namespace quorvel
