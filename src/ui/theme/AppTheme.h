#pragma once

#include "core/theme/ColorScheme.h"

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

namespace quorvel::ui {

// Everything the widget tree needs to look like one theme: the colour roles for custom painting,
// and the palette, style sheet and font that the application applies in one go.
struct AppTheme
{
    ColorScheme scheme;
    QColor windowBackground;
    QColor appBarBackground;
    QColor appBarForeground;
    QPalette palette;
    QString styleSheet;
    QFont font;

    // Shapes shared by the style sheet and by widgets that paint themselves.
    static constexpr int cardRadius = 8;
    static constexpr int cardElevation = 2;
    static constexpr int dialogRadius = 6;
    static constexpr int buttonRadius = 6;
    static constexpr qreal outlinedButtonBorderWidth = 1.4;
    static constexpr int floatingButtonRadius = 10;
    static constexpr int iconButtonRadius = 6;
    static constexpr int chipRadius = 4;
    static constexpr int inputRadius = 6;
    static constexpr int toolTipDelayMs = 1500;

    [[nodiscard]] bool isDark() const { return scheme.isDark(); }

    [[nodiscard]] static QColor color(Argb argb) { return QColor::fromRgba(argb); }
    // A role colour at a fraction of its own opacity.
    [[nodiscard]] static QColor color(Argb argb, qreal opacity)
    {
        QColor c = QColor::fromRgba(argb);
        c.setAlphaF(float(c.alphaF() * opacity));
        return c;
    }
};

} // namespace quorvel::ui
