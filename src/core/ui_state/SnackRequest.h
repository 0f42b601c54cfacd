#pragma once

#include <QString>

#include <chrono>

namespace quorvel {

enum class SnackPriority { normal, high };

// One notice as asked for by the program. Persistent notices last a year, so that in practice
// only the close button ends them.
struct SnackRequest
{
    QString message;
    std::chrono::milliseconds duration{0};
    SnackPriority priority = SnackPriority::normal;
    // Empty when the notice has no id; a non-empty id is shown at most once at a time.
    QString id;

    static constexpr std::chrono::milliseconds autoDuration = std::chrono::seconds(2);
    static constexpr std::chrono::milliseconds persistentDuration = std::chrono::seconds(31'536'000);

    [[nodiscard]] static SnackRequest automatic(const QString &message)
    {
        return {message, autoDuration, SnackPriority::normal, {}};
    }
    [[nodiscard]] static SnackRequest persistent(const QString &message, const QString &id)
    {
        return {message, persistentDuration, SnackPriority::high, id};
    }
};

} // namespace quorvel
