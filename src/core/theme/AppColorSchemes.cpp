/*
 * Builds a light or dark colour scheme around one accent colour. light() and dark() fill in the
 * fixed surface, outline, tertiary, error and inverse colours, then hand the scheme to
 * withAccent(), which adds the roles that depend on the accent and those copied from other roles.
 * That order matters, because withAccent() reads error and onError.
 */
#include "core/theme/AppColorSchemes.h"

namespace quorvel {

namespace {

constexpr Argb black = 0xFF000000;
constexpr Argb white = 0xFFFFFFFF;
// Above this relative luminance black text reads better than white.
constexpr double darkTextLuminance = 0.45;
// Alpha 0x8A is 138 of 255, so about 54% opaque.
constexpr Argb scrimBlack = 0x8A000000;

} // namespace

// A luminance of exactly 0.45 still gets white. The default accent 0xFF1FB7A8 has about 0.37, so
// its text is white.
Argb AppColorSchemes::onColor(Argb background)
{
    return color::relativeLuminance(background) > darkTextLuminance ? black : white;
}

ColorScheme AppColorSchemes::withAccent(ColorScheme scheme, Argb accent, Argb containerBase, double containerMix)
{
    // A higher containerMix leaves less accent. In the light scheme 0.82 keeps 18% of it: the
    // default accent's red goes from 31 to 31 + (241 - 31) * 0.82 = 203, and the whole container
    // becomes 0xFFCBE8E8.
    const Argb container = color::lerp(accent, containerBase, containerMix);
    scheme.primary = accent;
    scheme.secondary = accent;
    scheme.onPrimary = onColor(accent);
    scheme.onSecondary = scheme.onPrimary;
    scheme.primaryContainer = container;
    scheme.secondaryContainer = container;
    scheme.onPrimaryContainer = onColor(container);
    scheme.onSecondaryContainer = scheme.onPrimaryContainer;
    scheme.surfaceTint = accent;
    scheme.errorContainer = scheme.error;
    scheme.onErrorContainer = scheme.onError;
    scheme.shadow = black;
    scheme.scrim = scrimBlack;
    return scheme;
}

ColorScheme AppColorSchemes::light(Argb accent)
{
    ColorScheme scheme;
    scheme.brightness = Brightness::light;
    scheme.error = 0xFFE11D48;
    scheme.onError = white;
    scheme.surface = white;
    scheme.onSurface = 0xFF0F172A;
    scheme.tertiary = 0xFF22C55E;
    scheme.onTertiary = white;
    scheme.tertiaryContainer = 0xFFCFF6DC;
    scheme.onTertiaryContainer = 0xFF0C3B1F;
    scheme.surfaceContainerHighest = 0xFFE6EAF2;
    scheme.onSurfaceVariant = 0xFF3A4456;
    scheme.outline = 0xFFC6CFDB;
    scheme.outlineVariant = 0xFFDDE3EC;
    scheme.inverseSurface = 0xFF0F172A;
    scheme.onInverseSurface = 0xFFF8FAFC;
    scheme.inversePrimary = 0xFF93C5FD;
    return withAccent(scheme, accent, 0xFFF1F3F7, 0.82);
}

ColorScheme AppColorSchemes::dark(Argb accent)
{
    ColorScheme scheme;
    scheme.brightness = Brightness::dark;
    scheme.error = 0xFFFF8A8A;
    scheme.onError = 0xFF2B0D0D;
    scheme.surface = 0xFF2F3238;
    scheme.onSurface = 0xFFE6E8EB;
    scheme.tertiary = 0xFF73D99C;
    scheme.onTertiary = 0xFF0B2216;
    scheme.tertiaryContainer = 0xFF1F3528;
    scheme.onTertiaryContainer = 0xFFD8F6E4;
    scheme.surfaceContainerHighest = 0xFF353840;
    scheme.onSurfaceVariant = 0xFFBFC4CD;
    scheme.outline = 0xFF3C3F47;
    scheme.outlineVariant = 0xFF343740;
    scheme.inverseSurface = 0xFFE6E8EB;
    scheme.onInverseSurface = 0xFF2B2D31;
    scheme.inversePrimary = 0xFF8FA6D8;
    // The base equals this scheme's surface, so containers are the surface tinted with 28% of the
    // accent.
    return withAccent(scheme, accent, 0xFF2F3238, 0.72);
}

ColorScheme AppColorSchemes::forBrightness(Brightness brightness, Argb accent)
{
    return brightness == Brightness::dark ? dark(accent) : light(accent);
}

} // namespace quorvel
