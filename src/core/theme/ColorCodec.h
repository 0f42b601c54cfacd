#pragma once

#include "core/theme/ColorMath.h"

#include <QString>
#include <optional>

namespace quorvel {

// The text forms of a colour that the colour fields show and accept.

// The colour with full opacity; the colour fields know no transparency.
[[nodiscard]] constexpr Argb opaqueColor(Argb value) { return color::withAlpha(value, 0xFF); }

// "#" and the low 24 bits as six upper-case hexadecimal digits: 0xFF0A0B0C gives "#0A0B0C".
[[nodiscard]] QString toHexRgb(Argb value);

// Six hexadecimal digits of either case, optionally after one "#", with whitespace around allowed;
// the result is opaque. Anything else (three digits, other letters, an empty text) gives nothing.
[[nodiscard]] std::optional<Argb> parseHexRgb(const QString &text);

// An opaque colour from three channels, each clamped to 0..255.
[[nodiscard]] Argb colorValueFromRgb(int r, int g, int b);

} // namespace quorvel
