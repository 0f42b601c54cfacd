#pragma once

#include <QColor>
#include <QPointF>

class QPainter;

namespace quorvel::ui {

// What the square and the hue bar of the free colour area draw alike.
class ColorAreaPainting
{
public:
    ColorAreaPainting() = delete;

    static constexpr qreal fullTurn = 360;
    static constexpr qreal thumbRadius = 9;

    // A hue in degrees as the toolkit's fraction of a turn; a full turn is red again.
    [[nodiscard]] static qreal hueFraction(qreal hue);
    // A round thumb filled with `fill`, ringed in white with a dark edge so it shows on any colour;
    // a focused thumb gets a wider ring.
    static void paintThumb(QPainter &painter, const QPointF &centre, const QColor &fill, bool focused);
};

} // namespace quorvel::ui
