#pragma once

#include <QString>

namespace quorvel::ui {

struct AppTheme;

// Chips (QPushButton with variant "chip", checkable), cards (QWidget with role "card") and
// dividers (horizontal and vertical QFrame lines).
class AppSurfaceThemes
{
public:
    AppSurfaceThemes() = delete;

    [[nodiscard]] static QString styleSheet(const AppTheme &theme);
};

} // namespace quorvel::ui
