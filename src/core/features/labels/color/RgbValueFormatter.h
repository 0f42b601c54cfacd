#pragma once

#include "core/features/labels/color/TextEditState.h"

#include <optional>

namespace quorvel {

// The input rule of a red, green or blue field: empty, or up to three ASCII digits reading below
// 256 (leading zeros allowed). Any other edit is refused and the previous text and caret stay.
class RgbValueFormatter
{
public:
    RgbValueFormatter() = delete;

    // What the field shows after the proposed edit, or nothing when the edit is refused.
    [[nodiscard]] static std::optional<TextEditState> format(const TextEditState &proposed);
    [[nodiscard]] static TextEditState apply(const TextEditState &previous, const TextEditState &proposed)
    {
        return format(proposed).value_or(previous);
    }
};

} // namespace quorvel
