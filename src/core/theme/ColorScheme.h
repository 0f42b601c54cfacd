#pragma once

#include "core/theme/ColorMath.h"

namespace quorvel {

enum class Brightness { light, dark };

// The colour roles every painted part of the program draws with; never fixed colours.
// Roles without a value of their own fall back the usual way: the error container is the error
// colour, the surface tint is the primary colour.
struct ColorScheme
{
    Brightness brightness = Brightness::light;

    Argb primary = 0;
    Argb onPrimary = 0;
    Argb primaryContainer = 0;
    Argb onPrimaryContainer = 0;
    Argb secondary = 0;
    Argb onSecondary = 0;
    Argb secondaryContainer = 0;
    Argb onSecondaryContainer = 0;
    Argb tertiary = 0;
    Argb onTertiary = 0;
    Argb tertiaryContainer = 0;
    Argb onTertiaryContainer = 0;
    Argb error = 0;
    Argb onError = 0;
    Argb errorContainer = 0;
    Argb onErrorContainer = 0;
    Argb surface = 0;
    Argb onSurface = 0;
    Argb surfaceContainerHighest = 0;
    Argb onSurfaceVariant = 0;
    Argb outline = 0;
    Argb outlineVariant = 0;
    Argb shadow = 0;
    Argb scrim = 0;
    Argb inverseSurface = 0;
    Argb onInverseSurface = 0;
    Argb inversePrimary = 0;
    Argb surfaceTint = 0;

    [[nodiscard]] bool isDark() const { return brightness == Brightness::dark; }

    friend bool operator==(const ColorScheme &, const ColorScheme &) = default;
};

} // namespace quorvel
