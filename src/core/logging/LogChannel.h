/*
 * Maps each log channel to the lower-case name shown in a log line.
 */
#pragma once

#include <QString>

namespace quorvel {

// Every log line names the subsystem it comes from.
enum class LogChannel { app, download, network, storage, ui, update };

[[nodiscard]] inline QString logChannelName(LogChannel channel)
{
    switch (channel) {
    case LogChannel::app: return QStringLiteral("app");
    case LogChannel::download: return QStringLiteral("download");
    case LogChannel::network: return QStringLiteral("network");
    case LogChannel::storage: return QStringLiteral("storage");
    case LogChannel::ui: return QStringLiteral("ui");
    case LogChannel::update: return QStringLiteral("update");
    }
    // Reached only by a value outside the enumerators, such as one made by a cast. The switch has
    // no default, so compilers can warn about a missing case.
    return QStringLiteral("app");
}

} // namespace quorvel
