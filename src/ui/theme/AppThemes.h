#pragma once

#include "ui/theme/AppBarThemes.h"
#include "ui/theme/AppTheme.h"

namespace quorvel::ui {

// The light and the dark theme of the program, both built from one accent colour.
class AppThemes
{
public:
    AppThemes() = delete;

    [[nodiscard]] static AppTheme light(Argb accent);
    [[nodiscard]] static AppTheme dark(Argb accent);
    [[nodiscard]] static AppTheme forBrightness(Brightness brightness, Argb accent);

private:
    [[nodiscard]] static AppTheme build(const ColorScheme &scheme, Argb windowBackground, const AppBarThemes::Bar &appBar);
    [[nodiscard]] static QPalette palette(const ColorScheme &scheme, const QColor &windowBackground);
};

} // namespace quorvel::ui
