/*
 * Gives application bars a fixed background for each brightness, with the foreground taken from
 * the colour scheme.
 */
#include "ui/theme/AppBarThemes.h"

#include "ui/theme/StyleSheetTemplate.h"

namespace quorvel::ui {

AppBarThemes::Bar AppBarThemes::light(const ColorScheme &scheme)
{
    return {AppTheme::color(0xFFF1F3F7), AppTheme::color(scheme.onSurface)};
}

AppBarThemes::Bar AppBarThemes::dark(const ColorScheme &scheme)
{
    return {AppTheme::color(0xFF1E1F22), AppTheme::color(scheme.onSurface)};
}

QString AppBarThemes::styleSheet(const AppTheme &theme)
{
    // The names between percent signs are placeholders that fill() replaces from the theme; the
    // role property selects which widgets are bars.
    return StyleSheetTemplate(R"(
QWidget[role="appBar"] { color: %appBarForeground%; background-color: %appBarBackground%; }
)")
        .fill(theme);
}

} // namespace quorvel::ui
