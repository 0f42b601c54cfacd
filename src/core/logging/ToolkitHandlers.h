#pragma once

namespace quorvel {

// Hooks that bring errors from outside the program's own code into the log: Qt's warnings,
// critical and fatal messages (still printed the usual way first), and exceptions that end the
// process through std::terminate.
class ToolkitHandlers
{
public:
    ToolkitHandlers() = delete;

    // Installs both hooks once; later calls do nothing until uninstall().
    static void install();
    // Puts back the handlers that were there before install().
    static void uninstall();
};

} // namespace quorvel
