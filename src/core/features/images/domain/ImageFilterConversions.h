#pragma once

#include "core/features/images/domain/ImageFilter.h"
#include "core/features/labels/domain/Label.h"

namespace quorvel {

// An image filter is stored as a label of the images scope; these carry the five shared fields across.
[[nodiscard]] ImageFilter filterFromLabel(const Label &label);
[[nodiscard]] Label labelFromFilter(const ImageFilter &filter);

} // namespace quorvel
