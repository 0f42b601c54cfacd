#pragma once

#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/Label.h"
#include "core/features/phrases/domain/Tag.h"

#include <QDateTime>

namespace quorvel {

// Phrase tags and image filters are labels of one scope; these carry the five shared fields across.
[[nodiscard]] Tag tagFromLabel(const Label &label);
[[nodiscard]] Label labelFromTag(const Tag &tag);
[[nodiscard]] ImageFilter filterFromLabel(const Label &label);
[[nodiscard]] Label labelFromFilter(const ImageFilter &filter);

// A change time is never before the creation time: an earlier one is taken as the creation time.
[[nodiscard]] QDateTime normalisedUpdatedAt(const QDateTime &createdAt, const QDateTime &updatedAt);

} // namespace quorvel
