/*
 * Fades and scales a widget's rendered picture while progress lies between 0 and 1. At 0 nothing
 * is drawn, and at 1 the source is drawn directly, without the detour through a pixmap.
 */
#include "ui/effects/FadeScaleEffect.h"

#include <QPainter>
#include <algorithm>

namespace quorvel::ui {

void applyFadeScale(QPainter &painter, const QRectF &area, qreal startScale, qreal progress)
{
    // A start scale of 0.9 at progress 0.5 gives 0.95.
    const qreal scale = startScale + (1.0 - startScale) * progress;
    painter.setOpacity(painter.opacity() * progress);
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-area.center());
}

FadeScaleEffect::FadeScaleEffect(qreal startScale, QObject *parent) : QGraphicsEffect(parent), m_startScale(startScale)
{
}

void FadeScaleEffect::setProgress(qreal progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
    // The comparison is relative, so against 0 only an exact 0 is equal and even a tiny first step
    // repaints.
    if (qFuzzyCompare(progress, m_progress)) {
        return;
    }
    m_progress = progress;
    update();
}

void FadeScaleEffect::draw(QPainter *painter)
{
    if (m_progress <= 0) {
        return;
    }
    if (m_progress >= 1) {
        drawSource(painter);
        return;
    }
    QPoint offset;
    const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    if (picture.isNull()) {
        return;
    }
    // The offset places the picture, so its centre is the fixed point of the scaling.
    const QRectF area(offset, picture.deviceIndependentSize());
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    applyFadeScale(*painter, area, m_startScale, m_progress);
    painter->drawPixmap(area.topLeft(), picture);
    painter->restore();
}

} // namespace quorvel::ui
