#pragma once

#include "core/features/images/domain/ImageFilter.h"

#include <QList>
#include <QString>
#include <optional>

namespace quorvel {

// Whether another image tag already carries `name` once both are trimmed, lower-cased and their
// whitespace runs made single spaces. The tag being edited (`excludedId`) never counts, so it may be
// saved again under its own name in another case or spacing. A blank name collides with nothing.
// Phrase tags have no such rule.
[[nodiscard]] bool hasDuplicateName(const QString &name, const QList<ImageFilter> &filters,
                                    const std::optional<QString> &excludedId);

} // namespace quorvel
