#pragma once

#include "core/features/labels/domain/LabelNames.h"

#include <QList>
#include <QString>
#include <algorithm>
#include <optional>

namespace quorvel {

// Whether another label of the same scope already carries `name` once both are normalised (normalizeLabelName). The tag being
// edited (`excludedId`) never counts, so it may be saved again under its own name in another case or spacing. A
// blank name collides with nothing. `Named` is any record with id() and name() (phrase tags, image tags), so that
// the rule stays with the other label-name rules without knowing the records.
template <typename Named>
[[nodiscard]] bool hasDuplicateName(const QString &name, const QList<Named> &existing,
                                    const std::optional<QString> &excludedId)
{
    if (name.trimmed().isEmpty()) {
        return false;
    }
    const QString key = normalizeLabelName(name);
    return std::any_of(existing.cbegin(), existing.cend(), [&](const Named &each) {
        return each.id() != excludedId && normalizeLabelName(each.name()) == key;
    });
}

} // namespace quorvel
