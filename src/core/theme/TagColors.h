#pragma once

#include "core/theme/ColorMath.h"
#include "core/theme/ColorScheme.h"

#include <array>

namespace quorvel {

// The 24 opaque colours offered for tags, in the order the colour picker shows them.
inline constexpr std::array<Argb, 24> tagColorPalette{
    0xFF3B82F6, 0xFF2563EB, 0xFF0EA5E9, 0xFF0284C7, 0xFF06B6D4, 0xFF14B8A6, 0xFF0F766E, 0xFF10B981,
    0xFF059669, 0xFF22C55E, 0xFF16A34A, 0xFF84CC16, 0xFFEAB308, 0xFFF59E0B, 0xFFD97706, 0xFFF97316,
    0xFFEA580C, 0xFFEF4444, 0xFFDC2626, 0xFFEC4899, 0xFFDB2777, 0xFF6366F1, 0xFF8B5CF6, 0xFF64748B,
};

// A new tag starts with the first palette colour.
inline constexpr Argb defaultNewTagColor = tagColorPalette[0];

// The tag colour pulled towards the theme's surface, so that chips sit calmly on cards; a selected
// chip keeps more of its own colour.
[[nodiscard]] Argb softenedTagColor(Argb color, const ColorScheme &scheme, bool selected = false);

// White or near-black, whichever reads better on `color` (composited over `background` when it is
// translucent). White wins unless its contrast is poor and the dark text clearly beats it.
[[nodiscard]] Argb tagLabelColor(Argb color, Argb background);

} // namespace quorvel
