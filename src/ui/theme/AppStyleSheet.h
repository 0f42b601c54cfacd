#pragma once

#include "ui/theme/AppTheme.h"

#include <QString>

namespace quorvel::ui {

// The one style sheet of the application, generated from a theme's colour roles and shapes; the
// component themes (AppBarThemes, AppSurfaceThemes, AppInputThemes) contribute their parts.
// Widgets pick variants through dynamic properties:
//   QPushButton  variant = "outlined" | "text" | "danger" | "fab" | "chip" (default: filled)
//   QWidget      role = "appBar" | "card";  QLabel role = "secondaryText" | "warning"
class AppStyleSheet
{
public:
    AppStyleSheet() = delete;

    [[nodiscard]] static QString build(const AppTheme &theme);
};

} // namespace quorvel::ui
