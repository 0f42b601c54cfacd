#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The update server base URLs: the primary one and those tried after it, in order.
struct UpdateEndpoints
{
    QString primary;
    QStringList fallbacks;

    // FERL_UPDATES_URL, when set, replaces both built-in addresses; otherwise the built-in
    // primary and fallback. Empty settings are left out.
    [[nodiscard]] static UpdateEndpoints resolve();
    [[nodiscard]] static UpdateEndpoints resolve(const QString &overrideUrl, const QString &defaultPrimary,
                                                 const QString &defaultFallback);

    // Every base to try, primary first, without empty entries.
    [[nodiscard]] QStringList all() const;
};

} // namespace quorvel
