#pragma once

#include <QtGlobal>

namespace quorvel {

// Colours travel through core as 32-bit ARGB integers, the form the stores keep them in.
using Argb = quint32;

namespace color {

[[nodiscard]] constexpr int alpha(Argb c) { return int((c >> 24) & 0xFFu); }
[[nodiscard]] constexpr int red(Argb c) { return int((c >> 16) & 0xFFu); }
[[nodiscard]] constexpr int green(Argb c) { return int((c >> 8) & 0xFFu); }
[[nodiscard]] constexpr int blue(Argb c) { return int(c & 0xFFu); }

[[nodiscard]] constexpr Argb fromChannels(int a, int r, int g, int b)
{
    return (Argb(a & 0xFF) << 24) | (Argb(r & 0xFF) << 16) | (Argb(g & 0xFF) << 8) | Argb(b & 0xFF);
}

// The same colour with its alpha replaced.
[[nodiscard]] constexpr Argb withAlpha(Argb c, int a) { return (c & 0x00FFFFFFu) | (Argb(a & 0xFF) << 24); }

// Channel-wise linear interpolation from `from` (t = 0) to `to` (t = 1); every channel, alpha
// included, is truncated toward zero.
[[nodiscard]] Argb lerp(Argb from, Argb to, double t);

// sRGB relative luminance: 0 for black, 1 for white. Alpha is ignored.
[[nodiscard]] double relativeLuminance(Argb c);

} // namespace color
} // namespace quorvel
