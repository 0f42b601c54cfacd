/*
 * Provides the hue conversion and the thumb drawing shared by the colour controls.
 */
#include "ui/features/labels/presentation/color/ColorAreaPainting.h"

#include <QPainter>

#include <cmath>

namespace quorvel::ui {

// Subtracting the floor wraps any angle into the range from 0 up to but not including 1: 450 gives
// 0.25, -90 gives 0.75 and 360 gives 0.
qreal ColorAreaPainting::hueFraction(qreal hue)
{
    const qreal turns = hue / fullTurn;
    return turns - std::floor(turns);
}

void ColorAreaPainting::paintThumb(QPainter &painter, const QPointF &centre, const QColor &fill, bool focused)
{
    const qreal ring = focused ? 3.5 : 2.5;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(0, 0, 0, 90), 1));
    painter.setBrush(Qt::white);
    painter.drawEllipse(centre, thumbRadius, thumbRadius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(fill);
    painter.drawEllipse(centre, thumbRadius - ring, thumbRadius - ring);
    painter.restore();
}

} // namespace quorvel::ui
