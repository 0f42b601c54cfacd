#pragma once

#include "core/features/labels/domain/Label.h"
#include "core/features/phrases/domain/Tag.h"

namespace quorvel {

// A phrase tag is stored as a label of the phrases scope; these carry the five shared fields across.
[[nodiscard]] Tag tagFromLabel(const Label &label);
[[nodiscard]] Label labelFromTag(const Tag &tag);

} // namespace quorvel
