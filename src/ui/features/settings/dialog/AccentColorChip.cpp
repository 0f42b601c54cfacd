/*
 * Paints a round colour button and limits its clickable area to the circle. Selection, hover and
 * press are read on each paint: selection sets the border and the check mark, the other two lay a
 * translucent tint over the fill.
 */
#include "ui/features/settings/dialog/AccentColorChip.h"

#include "core/theme/ColorCodec.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

AccentColorChip::AccentColorChip(Argb color, QWidget *parent) : QAbstractButton(parent), m_color(color)
{
    setFixedSize(diameter, diameter);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(toHexRgb(color));
    // Makes Qt repaint the chip when the pointer enters or leaves, which the hover tint relies on.
    setAttribute(Qt::WA_Hover);
}

void AccentColorChip::setSelected(bool selected)
{
    if (m_selected == selected) {
        return;
    }
    m_selected = selected;
    update();
}

void AccentColorChip::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal border = m_selected ? 3 : 1;
    // A pen is centred on its outline, so the circle is inset by half the border. With a border of
    // 3 it runs from 1.5 to 26.5 and isn't clipped.
    const QRectF circle = QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2);
    const QColor fill = AppTheme::color(m_color);
    painter.setBrush(fill);
    painter.setPen(QPen(AppTheme::color(m_selected ? scheme.onSurface : scheme.outlineVariant), border));
    painter.drawEllipse(circle);
    if (underMouse() || isDown()) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(AppTheme::color(scheme.onSurface, isDown() ? 0.16 : 0.08));
        painter.drawEllipse(circle);
    }
    if (m_selected) {
        // Dark ink on light colours, light ink on dark ones.
        const QColor ink = fill.lightnessF() > 0.6 ? QColor(0x1B, 0x1B, 0x1F) : QColor(Qt::white);
        MaterialIcons::paint(painter, QRectF(rect()).adjusted(6, 6, -6, -6), MaterialIcons::check, ink);
    }
}

bool AccentColorChip::hitButton(const QPoint &pos) const
{
    // Compares squared distances and needs no root: the limit is 14² = 196, while the corner (0,
    // 0) gives 14² + 14² = 392 and misses.
    const QPointF offset = QPointF(pos) - QRectF(rect()).center();
    return offset.x() * offset.x() + offset.y() * offset.y() <= (diameter / 2.0) * (diameter / 2.0);
}

} // namespace quorvel::ui
