/*
 * Draws a round colour button and limits clicks to its circle. Selection changes only the border
 * colour, and holding the button down lays a faint tint over the fill.
 */
#include "ui/features/labels/presentation/color/ColorChip.h"

#include "core/theme/ColorCodec.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

ColorChip::ColorChip(Argb color, QWidget *parent) : QAbstractButton(parent), m_color(color)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    // Read out by assistive tools; the chip itself shows no text.
    setAccessibleName(toHexRgb(color));
}

void ColorChip::setSelected(bool selected)
{
    // An unchanged state returns early and spares a repaint.
    if (m_selected == selected) {
        return;
    }
    m_selected = selected;
    update();
}

void ColorChip::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = borderWidth();
    // A pen is centred on the outline, so the circle is inset by half the border; otherwise the
    // outer half of the stroke would be cut off at the widget's edge.
    const QRectF circle = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    painter.setBrush(AppTheme::color(m_color));
    painter.setPen(QPen(AppTheme::color(m_selected ? scheme.onSurface : scheme.outlineVariant), border));
    painter.drawEllipse(circle);
    if (isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::color(scheme.onSurface, 0.12));
        painter.drawEllipse(circle);
    }
}

// The widget is square, so squared distance from the centre is compared with the squared radius.
// Clicks in the corners therefore miss.
bool ColorChip::hitButton(const QPoint &pos) const
{
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= (diameter / 2.0) * (diameter / 2.0);
}

} // namespace quorvel::ui
