/*
 * Looks for an image filter whose normalised name equals that of the given name.
 */
#include "core/features/labels/domain/DuplicateLabelName.h"

#include "core/features/labels/domain/LabelNames.h"

#include <algorithm>

namespace quorvel {

bool hasDuplicateName(const QString &name, const QList<ImageFilter> &filters, const std::optional<QString> &excludedId)
{
    if (name.trimmed().isEmpty()) {
        return false;
    }
    const QString key = normalizeLabelName(name);
    return std::any_of(filters.cbegin(), filters.cend(), [&](const ImageFilter &filter) {
        // An empty excludedId equals no id, so every filter is then compared.
        return filter.id() != excludedId && normalizeLabelName(filter.name()) == key;
    });
}

} // namespace quorvel
