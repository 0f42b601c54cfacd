/*
 * Turns hover changes into a progress value from which scale, lift and shadow strength are
 * derived. Enter, Leave and Hide events of the target, or direct calls by the owner, end in
 * setHovered, which runs one animation forward or backward. Each animation value updates the
 * progress, repaints the target if it still exists and emits changed.
 */
#include "ui/effects/HoverScale.h"

#include <QEvent>
#include <QPainter>
#include <QWidget>

#include <cmath>

namespace quorvel::ui {

HoverScale::Spec HoverScale::chipSpec(const QColor &shadowColor)
{
    return {1.02, 1.2, shadowColor, 10, 0, QPointF(0, 4), std::chrono::milliseconds(140), easeOut()};
}

QEasingCurve HoverScale::easeOut()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return curve;
}

HoverScale::HoverScale(QWidget *target, Spec spec, QObject *parent)
    : QObject(parent != nullptr ? parent : target), m_target(target), m_spec(std::move(spec))
{
    m_animation.setDuration(int(m_spec.duration.count()));
    m_animation.setEasingCurve(m_spec.curve);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_progress = value.toReal();
        if (m_target != nullptr) {
            m_target->update();
        }
        Q_EMIT changed();
    });
    if (target != nullptr) {
        target->setAttribute(Qt::WA_Hover);
        target->installEventFilter(this);
    }
}

void HoverScale::setHovered(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    // Without a duration there is nothing to animate: the progress jumps to its end, and both
    // signals are sent at once.
    if (m_spec.duration.count() <= 0) {
        m_progress = hovered ? 1.0 : 0.0;
        if (m_target != nullptr) {
            m_target->update();
        }
        Q_EMIT changed();
        Q_EMIT hoverChanged(hovered);
        return;
    }
    // Turning round mid-way continues from where the animation is.
    m_animation.setDirection(hovered ? QAbstractAnimation::Forward : QAbstractAnimation::Backward);
    // A running animation only needs its new direction. A stopped one started backward begins at
    // its end value, so the progress falls from 1.
    if (m_animation.state() != QAbstractAnimation::Running) {
        m_animation.start();
    }
    Q_EMIT hoverChanged(hovered);
}

bool HoverScale::eventFilter(QObject *watched, QEvent *event)
{
    // Hiding ends the hover as well, so a widget shown again does not keep a stale lift.
    if (watched == m_target) {
        if (event->type() == QEvent::Enter) {
            setHovered(true);
        } else if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) {
            setHovered(false);
        }
    }
    return QObject::eventFilter(watched, event);
}

QMargins HoverScale::margins(const QSizeF &contentSize) const
{
    // Growth is halved because it spreads to both sides. The lift needs room only at the top, and
    // the shadow offset moves room from one side to the other. An 80 x 30 chip with chipSpec gets
    // 16 left and right, 13 at the top (0.3 + 1.2 + 15 - 4, rounded up) and 20 at the bottom.
    const qreal growX = contentSize.width() * (m_spec.hoverScale - 1.0) / 2;
    const qreal growY = contentSize.height() * (m_spec.hoverScale - 1.0) / 2;
    const qreal shadow = SoftShadow::extent({m_spec.shadowBlur, m_spec.shadowOffset, m_spec.shadowSpread});
    const auto up = [](qreal v) { return int(std::ceil(std::max<qreal>(0, v))); };
    return {up(growX + shadow - m_spec.shadowOffset.x()), up(growY + m_spec.lift + shadow - m_spec.shadowOffset.y()),
            up(growX + shadow + m_spec.shadowOffset.x()), up(growY + shadow + m_spec.shadowOffset.y())};
}

void HoverScale::applyTransform(QPainter &painter, const QRectF &rect) const
{
    const qreal s = scale();
    // The last call acts on the coordinates first: the centre moves to the origin, is scaled
    // there, then goes back raised by the unscaled lift. The painter stays changed, so the caller
    // saves and restores it.
    painter.translate(rect.center() - QPointF(0, lift()));
    painter.scale(s, s);
    painter.translate(-rect.center());
}

void HoverScale::paintShadow(QPainter &painter, const QRectF &rect, qreal radius) const
{
    if (m_progress <= 0 || !m_spec.shadowColor.isValid()) {
        return;
    }
    painter.save();
    // Fading by painter opacity leaves the shadow colour constant, so the cached picture survives
    // the whole animation.
    painter.setOpacity(painter.opacity() * m_progress);
    m_shadow.paint(painter, rect, radius, {m_spec.shadowBlur, m_spec.shadowOffset, m_spec.shadowSpread},
                   m_spec.shadowColor);
    painter.restore();
}

} // namespace quorvel::ui
