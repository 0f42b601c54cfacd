#pragma once

#include "core/theme/ColorScheme.h"

namespace quorvel {

// Both schemes are derived from one accent colour: the accent is the primary colour, its
// container is the accent pulled toward the theme's neutral base, and every "on" colour is black
// or white, whichever reads on that background.
class AppColorSchemes
{
public:
    AppColorSchemes() = delete;

    static constexpr Argb defaultAccent = 0xFF1FB7A8;

    [[nodiscard]] static ColorScheme light(Argb accent);
    [[nodiscard]] static ColorScheme dark(Argb accent);
    [[nodiscard]] static ColorScheme forBrightness(Brightness brightness, Argb accent);

private:
    [[nodiscard]] static Argb onColor(Argb background);
    [[nodiscard]] static ColorScheme withAccent(ColorScheme scheme, Argb accent, Argb containerBase,
                                                double containerMix);
};

} // namespace quorvel
