/*
 * Draws a shadow from a cached picture: a rounded shape is filled at half resolution, blurred,
 * kept in m_image and stretched to its place on each paint. The other members record what the
 * picture was made for, and a mismatch rebuilds it.
 */
#include "ui/effects/SoftShadow.h"

#include "ui/effects/GaussianBlur.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace quorvel::ui {

namespace {

// Resolution of the cached shadow relative to logical pixels.
constexpr qreal shadowScale = 0.5;

} // namespace

// Blur radius 10 with spread 2 reaches 17 pixels. A negative spread shrinks the shape but is not
// subtracted here.
qreal SoftShadow::extent(const Spec &spec)
{
    // Three sigmas hold all but a trace of the Gaussian.
    return std::ceil(1.5 * spec.blurRadius) + std::max<qreal>(0, spec.spread);
}

void SoftShadow::paint(QPainter &painter, const QRectF &rect, qreal radius, const Spec &spec, const QColor &color)
{
    const QRectF shape = rect.adjusted(-spec.spread, -spec.spread, spec.spread, spec.spread);
    if (shape.isEmpty() || color.alpha() == 0) {
        return;
    }
    const qreal margin = std::ceil(1.5 * spec.blurRadius);
    // The offset is not compared because it only moves the finished picture; spread shows up
    // through the shape's size.
    if (m_image.isNull() || m_size != shape.size() || m_radius != radius || m_blurRadius != spec.blurRadius ||
        m_color != color) {
        const QSizeF padded = shape.size() + QSizeF(2 * margin, 2 * margin);
        QImage image(QSize(std::max(1, qRound(padded.width() * shadowScale)), std::max(1, qRound(padded.height() * shadowScale))),
                     QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter shapePainter(&image);
            shapePainter.setRenderHint(QPainter::Antialiasing);
            shapePainter.scale(shadowScale, shadowScale);
            QPainterPath path;
            path.addRoundedRect(QRectF(QPointF(margin, margin), shape.size()), radius, radius);
            shapePainter.fillPath(path, color);
        }
        // Halving turns the radius into a sigma, and the scale converts it to image pixels: 10
        // gives 2.5.
        m_image = GaussianBlur::blurred(image, spec.blurRadius / 2 * shadowScale);
        m_size = shape.size();
        m_radius = radius;
        m_blurRadius = spec.blurRadius;
        m_color = color;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(shape.adjusted(-margin, -margin, margin, margin).translated(spec.offset), m_image);
    painter.restore();
}

} // namespace quorvel::ui
