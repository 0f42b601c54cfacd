#include "ui/titlebar/DialogLockFade.h"

#include "core/ui_state/DialogOpenFlag.h"

#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace quorvel::ui {

DialogLockFade::DialogLockFade(QWidget *target, const DialogOpenFlag &flag) : QObject(target), m_target(target)
{
    m_effect = new QGraphicsOpacityEffect(target);
    target->setGraphicsEffect(m_effect);
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setOpacity(value.toReal()); });
    // Interpolation ends a hair off the target; the last frame takes the target itself.
    connect(&m_animation, &QVariantAnimation::finished, this, [this] { setOpacity(m_animation.endValue().toReal()); });
    connect(&flag, &DialogOpenFlag::openChanged, this, [this](bool open) { fadeTo(open ? lockedOpacity : 1.0); });
    setOpacity(flag.isOpen() ? lockedOpacity : 1.0);
}

void DialogLockFade::fadeTo(qreal opacity)
{
    m_animation.stop();
    if (m_target == nullptr || !m_target->isVisible()) {
        setOpacity(opacity);
        return;
    }
    m_animation.setStartValue(m_opacity);
    m_animation.setEndValue(opacity);
    m_animation.start();
}

void DialogLockFade::setOpacity(qreal opacity)
{
    m_opacity = opacity;
    m_effect->setOpacity(opacity);
    // At full opacity the effect would only cost an extra off-screen pass per paint.
    m_effect->setEnabled(opacity < 1.0);
}

} // namespace quorvel::ui
