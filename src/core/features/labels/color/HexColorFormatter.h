#pragma once

#include "core/features/labels/color/TextEditState.h"

#include <optional>

namespace quorvel {

// The input rule of the hexadecimal colour field, applied to every proposed edit: the field always
// starts with "#", letters become capitals, at most six digits stay, and anything but hexadecimal
// digits and "#" is refused, keeping the previous text and caret.
class HexColorFormatter
{
public:
    HexColorFormatter() = delete;

    static constexpr int maxDigits = 6;

    // What the field shows after the proposed edit, or nothing when the edit is refused.
    [[nodiscard]] static std::optional<TextEditState> format(const TextEditState &proposed);
    [[nodiscard]] static TextEditState apply(const TextEditState &previous, const TextEditState &proposed)
    {
        return format(proposed).value_or(previous);
    }
};

} // namespace quorvel
