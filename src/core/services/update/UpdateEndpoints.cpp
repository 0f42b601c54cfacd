/*
 * Settles which update server addresses are used and flattens them into one ordered list for the
 * caller to try.
 */
#include "core/services/update/UpdateEndpoints.h"

#include "core/services/update/UpdateBuildConfig.h"

namespace quorvel {

UpdateEndpoints UpdateEndpoints::resolve()
{
    return resolve(qEnvironmentVariable("FERL_UPDATES_URL"), QString::fromUtf8(updatebuild::primaryBaseUrl),
                   QString::fromUtf8(updatebuild::fallbackBaseUrl));
}

UpdateEndpoints UpdateEndpoints::resolve(const QString &overrideUrl, const QString &defaultPrimary,
                                         const QString &defaultFallback)
{
    const QString trimmedOverride = overrideUrl.trimmed();
    // An override gets no fallbacks, so the built-in addresses are not tried behind it. One made
    // only of spaces counts as unset.
    if (!trimmedOverride.isEmpty())
        return {trimmedOverride, {}};
    UpdateEndpoints endpoints{defaultPrimary.trimmed(), {}};
    if (!defaultFallback.trimmed().isEmpty())
        endpoints.fallbacks.append(defaultFallback.trimmed());
    return endpoints;
}

QStringList UpdateEndpoints::all() const
{
    QStringList bases;
    // Trimmed and filtered again because the fields are public and may be filled without resolve.
    if (!primary.trimmed().isEmpty())
        bases.append(primary.trimmed());
    for (const QString &fallback : fallbacks) {
        if (!fallback.trimmed().isEmpty())
            bases.append(fallback.trimmed());
    }
    return bases;
}

} // namespace quorvel
