#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace quorvel::ui {

// The soft shadow under a rounded card. The blurred shape is made once per size and colour
// (at reduced resolution, which a blur does not need) and reused by every paint.
class SoftShadow
{
public:
    struct Spec
    {
        qreal blurRadius = 0; // twice the Gaussian sigma, in logical pixels
        QPointF offset;
        qreal spread = 0;
    };

    // Draws the shadow of a rounded rectangle `rect` with corner `radius`.
    void paint(QPainter &painter, const QRectF &rect, qreal radius, const Spec &spec, const QColor &color);

    // How far the shadow reaches beyond the rectangle on each side.
    [[nodiscard]] static qreal extent(const Spec &spec);

private:
    QImage m_image;
    QSizeF m_size;
    qreal m_radius = -1;
    qreal m_blurRadius = -1;
    QColor m_color;
};

} // namespace quorvel::ui
