/*
 * Turns an accent colour into a complete theme: a colour scheme comes first, and the app bar
 * colours, palette and style sheet follow from it. light and dark differ in the scheme, window
 * background and app bar colours they hand to the shared build step. ThemeController picks one
 * through forBrightness and applies its palette, font and sheet.
 */
#include "ui/theme/AppThemes.h"

#include "core/theme/AppColorSchemes.h"
#include "ui/theme/AppBarThemes.h"
#include "ui/theme/AppStyleSheet.h"
#include "ui/theme/AppTypography.h"

namespace quorvel::ui {

AppTheme AppThemes::light(Argb accent)
{
    const ColorScheme scheme = AppColorSchemes::light(accent);
    // The leading 0xFF is the alpha byte that QColor::fromRgba reads; without it the window colour
    // would be fully transparent.
    return build(scheme, 0xFFF1F3F7, AppBarThemes::light(scheme));
}

AppTheme AppThemes::dark(Argb accent)
{
    const ColorScheme scheme = AppColorSchemes::dark(accent);
    return build(scheme, 0xFF2B2D31, AppBarThemes::dark(scheme));
}

AppTheme AppThemes::forBrightness(Brightness brightness, Argb accent)
{
    return brightness == Brightness::dark ? dark(accent) : light(accent);
}

AppTheme AppThemes::build(const ColorScheme &scheme, Argb windowBackground, const AppBarThemes::Bar &appBar)
{
    AppTheme theme;
    theme.scheme = scheme;
    theme.windowBackground = AppTheme::color(windowBackground);
    theme.appBarBackground = appBar.background;
    theme.appBarForeground = appBar.foreground;
    theme.palette = palette(scheme, theme.windowBackground);
    theme.font = AppTypography::defaultFont();
    // The sheet comes last because it is generated from the theme itself; an app bar colour not
    // yet assigned would be written into it as black.
    theme.styleSheet = AppStyleSheet::build(theme);
    return theme;
}

QPalette AppThemes::palette(const ColorScheme &s, const QColor &windowBackground)
{
    QPalette p;
    const auto set = [&p](QPalette::ColorRole role, const QColor &color) {
        p.setColor(QPalette::All, role, color);
    };
    set(QPalette::Window, windowBackground);
    set(QPalette::WindowText, AppTheme::color(s.onSurface));
    set(QPalette::Base, AppTheme::color(s.surface));
    set(QPalette::AlternateBase, AppTheme::color(s.surfaceContainerHighest));
    set(QPalette::ToolTipBase, AppTheme::color(s.inverseSurface));
    set(QPalette::ToolTipText, AppTheme::color(s.onInverseSurface));
    set(QPalette::PlaceholderText, AppTheme::color(s.onSurfaceVariant));
    set(QPalette::Text, AppTheme::color(s.onSurface));
    set(QPalette::Button, AppTheme::color(s.surface));
    set(QPalette::ButtonText, AppTheme::color(s.onSurface));
    set(QPalette::BrightText, AppTheme::color(s.error));
    set(QPalette::Light, AppTheme::color(s.surface));
    set(QPalette::Midlight, AppTheme::color(s.outlineVariant));
    set(QPalette::Mid, AppTheme::color(s.outline));
    set(QPalette::Dark, AppTheme::color(s.onSurfaceVariant));
    set(QPalette::Shadow, AppTheme::color(s.shadow));
    set(QPalette::Highlight, AppTheme::color(s.primary));
    set(QPalette::HighlightedText, AppTheme::color(s.onPrimary));
    set(QPalette::Link, AppTheme::color(s.primary));
    set(QPalette::LinkVisited, AppTheme::color(s.primary));

    // The disabled overrides must follow the calls above, since QPalette::All writes the disabled
    // group too and would undo them. An opaque onSurface at 0.38 gets the alpha byte 97.
    const QColor disabledText = AppTheme::color(s.onSurface, 0.38);
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText, QPalette::PlaceholderText}) {
        p.setColor(QPalette::Disabled, role, disabledText);
    }
    p.setColor(QPalette::Disabled, QPalette::Highlight, AppTheme::color(s.onSurface, 0.12));
    return p;
}

} // namespace quorvel::ui
