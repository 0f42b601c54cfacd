#include "ui/effects/FadeScaleEffect.h"

#include <QPainter>
#include <algorithm>

namespace quorvel::ui {

FadeScaleEffect::FadeScaleEffect(qreal startScale, QObject *parent) : QGraphicsEffect(parent), m_startScale(startScale)
{
}

void FadeScaleEffect::setProgress(qreal progress)
{
    progress = std::clamp(progress, 0.0, 1.0);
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
    const QRectF area(offset, picture.deviceIndependentSize());
    const qreal scale = scaleAt(m_progress);
    painter->save();
    painter->setOpacity(painter->opacity() * m_progress);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(area.center());
    painter->scale(scale, scale);
    painter->translate(-area.center());
    painter->drawPixmap(area.topLeft(), picture);
    painter->restore();
}

} // namespace quorvel::ui
