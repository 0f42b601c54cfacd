#pragma once

#include "core/features/labels/color/TextEditState.h"

namespace quorvel {

// The input rule of a red, green or blue field: empty, or up to three ASCII digits reading below
// 256 (leading zeros allowed). Any other edit is refused and the previous text and caret stay.
class RgbValueFormatter
{
public:
    RgbValueFormatter() = delete;

    [[nodiscard]] static TextEditState apply(const TextEditState &previous, const TextEditState &proposed);
};

} // namespace quorvel
