/*
 * Derives a tag's softened fill and picks its label colour by contrast with the fill as it appears
 * over its background.
 */
#include "core/theme/TagColors.h"

namespace quorvel {
namespace {

constexpr Argb darkLabel = 0xFF111827;
constexpr Argb whiteLabel = 0xFFFFFFFF;

Argb compositeOver(Argb color, Argb background)
{
    const int a = color::alpha(color);
    if (a == 0xFF) {
        return color;
    }
    const double t = a / 255.0;
    // Adding 0.5 before the cast rounds to the nearest integer, unlike color::lerp, which
    // truncates.
    const auto mix = [t](int top, int bottom) { return int(top * t + bottom * (1.0 - t) + 0.5); };
    return color::fromChannels(0xFF, mix(color::red(color), color::red(background)),
                               mix(color::green(color), color::green(background)),
                               mix(color::blue(color), color::blue(background)));
}

} // namespace

Argb softenedTagColor(Argb color, const ColorScheme &scheme, bool selected)
{
    // The surface's share: a selected chip keeps 92% of its colour, others 82% in dark and 84% in
    // light.
    const double t = selected ? 0.08 : (scheme.isDark() ? 0.18 : 0.16);
    return color::lerp(color, scheme.surface, t);
}

Argb tagLabelColor(Argb color, Argb background)
{
    const double l = color::relativeLuminance(compositeOver(color, background));
    const double whiteContrast = 1.05 / (l + 0.05);
    // 1.9 is reached at a luminance of about 0.50, so white also stays on mid tones where dark
    // text has more contrast.
    if (whiteContrast >= 1.9) {
        return whiteLabel;
    }
    const double darkContrast = (l + 0.05) / (color::relativeLuminance(darkLabel) + 0.05);
    return darkContrast > whiteContrast ? darkLabel : whiteLabel;
}

} // namespace quorvel
