/*
 * Blends two colours and measures the luminance of one.
 */
#include "core/theme/ColorMath.h"

#include <algorithm>
#include <cmath>

namespace quorvel::color {

namespace {

int lerpChannel(int from, int to, double t)
{
    // The clamp matters when t leaves 0..1: from 200 to 250 at t = 2 gives 300, stored as 255.
    return std::clamp(static_cast<int>(from + (to - from) * t), 0, 255);
}

// Undoes the sRGB curve, since luminance weights apply to linear light: channel 128 gives about
// 0.216, not 0.5.
double linearChannel(int channel)
{
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

Argb lerp(Argb from, Argb to, double t)
{
    return fromChannels(lerpChannel(alpha(from), alpha(to), t), lerpChannel(red(from), red(to), t),
                        lerpChannel(green(from), green(to), t), lerpChannel(blue(from), blue(to), t));
}

double relativeLuminance(Argb c)
{
    return 0.2126 * linearChannel(red(c)) + 0.7152 * linearChannel(green(c)) + 0.0722 * linearChannel(blue(c));
}

} // namespace quorvel::color
