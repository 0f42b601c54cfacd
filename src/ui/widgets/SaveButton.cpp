/*
 * A change of the enabled state sets a target scale, the animation moves the drawn scale there,
 * and painting applies it to the ordinary style-drawn button, so layout and click area keep their
 * full size.
 */
#include "ui/widgets/SaveButton.h"

#include <QEvent>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace quorvel::ui {

SaveButton::SaveButton(const QString &text, QWidget *parent) : QPushButton(text, parent)
{
    m_animation.setDuration(animationMs);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        update();
    });
}

void SaveButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange) {
        const qreal target = isEnabled() ? 1.0 : disabledScale;
        m_animation.stop();
        if (isVisible()) {
            // Starts from the scale drawn now, so a reversal halfway does not jump.
            m_animation.setStartValue(m_scale);
            m_animation.setEndValue(target);
            m_animation.start();
        } else {
            // Nobody sees a hidden button, so it takes the final scale at once.
            m_scale = target;
        }
    }
    QPushButton::changeEvent(event);
}

void SaveButton::paintEvent(QPaintEvent * /*event*/)
{
    QStylePainter painter(this);
    const QPointF centre = QRectF(rect()).center();
    // Scales about the centre instead of the top left corner.
    painter.translate(centre);
    painter.scale(m_scale, m_scale);
    painter.translate(-centre);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButton, option);
}

} // namespace quorvel::ui
