#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvel {

// What the log reads from the process's surroundings. A seam, so that tests can choose the
// folders and the process id without touching the real environment.
class LogEnvironment
{
public:
    virtual ~LogEnvironment() = default;

    // The variable's value, or an empty string when it is not set.
    [[nodiscard]] virtual QString variable(const char *name) const = 0;
    [[nodiscard]] virtual QString workingDirectory() const = 0;
    [[nodiscard]] virtual QString tempDirectory() const = 0;
    [[nodiscard]] virtual qint64 processId() const = 0;
};

class SystemLogEnvironment final : public LogEnvironment
{
public:
    [[nodiscard]] QString variable(const char *name) const override;
    [[nodiscard]] QString workingDirectory() const override;
    [[nodiscard]] QString tempDirectory() const override;
    [[nodiscard]] qint64 processId() const override;
};

} // namespace quorvel
