#pragma once

#include "core/theme/ColorScheme.h"

#include <QColor>
#include <QString>

namespace quorvel::ui {

struct AppTheme;

// The look of application bars (QWidget with role "appBar"): flat, untinted, title at the start.
class AppBarThemes
{
public:
    AppBarThemes() = delete;

    struct Bar
    {
        QColor background;
        QColor foreground;
        int elevation = 0;
        bool tinted = false;
        bool centredTitle = false;
    };

    [[nodiscard]] static Bar light(const ColorScheme &scheme);
    [[nodiscard]] static Bar dark(const ColorScheme &scheme);
    [[nodiscard]] static QString styleSheet(const AppTheme &theme);
};

} // namespace quorvel::ui
