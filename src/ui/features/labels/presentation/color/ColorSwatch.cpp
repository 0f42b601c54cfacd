/*
 * Paints a fixed-size rounded rectangle filled with one colour and outlined from the theme in
 * scope, repainting only when the colour changes.
 */
#include "ui/features/labels/presentation/color/ColorSwatch.h"

#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr qreal radius = 6;

} // namespace

ColorSwatch::ColorSwatch(Argb color, QWidget *parent) : QWidget(parent), m_color(color)
{
    setFixedSize(size);
}

void ColorSwatch::setColor(Argb color)
{
    if (m_color == color) {
        return;
    }
    m_color = color;
    update();
}

void ColorSwatch::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(AppTheme::color(m_color));
    painter.setPen(QPen(AppTheme::color(scheme.outlineVariant), 1));
    // The inset of half a pixel keeps the 1 wide outline wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

} // namespace quorvel::ui
