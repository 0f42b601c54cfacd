/*
 * Plays a delayed entrance in which a single-shot timer starts an animation, and the animation
 * drives the progress that opacity and slide are computed from. configure decides whether the
 * entrance restarts or jumps to its end.
 */
#include "ui/effects/StaggeredFadeSlide.h"

#include <QPainter>

#include <algorithm>

namespace quorvel::ui {

std::chrono::milliseconds StaggeredFadeSlide::startDelay(int index)
{
    // Index 3 waits 108 ms; from index 8 on the wait stays at 288 ms, and negative indexes start
    // without delay.
    return step * std::clamp(index, 0, maxStaggerIndex);
}

StaggeredFadeSlide::StaggeredFadeSlide(QObject *parent) : QObject(parent)
{
    m_delay.setSingleShot(true);
    connect(&m_delay, &QTimer::timeout, this, [this] { m_animation.start(); });
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    m_animation.setStartValue(0.0);
    m_animation.setEndValue(1.0);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
}

void StaggeredFadeSlide::configure(int index, const QVariant &animationKey, bool restartOnIndexChange, bool animate)
{
    const bool first = !m_configured;
    const bool keyChanged = animationKey != m_key;
    const bool indexChanged = index != m_index;
    m_configured = true;
    m_index = index;
    m_key = animationKey;
    // The key and index are already stored, so enabling animation later with the same values does
    // not replay the entrance.
    if (!animate) {
        m_delay.stop();
        m_animation.stop();
        setProgress(1.0);
        return;
    }
    if (first || keyChanged || (restartOnIndexChange && indexChanged)) {
        restart();
    }
}

void StaggeredFadeSlide::restart()
{
    // Both must stop first, or an earlier run could overwrite the progress during the new delay.
    m_delay.stop();
    m_animation.stop();
    setProgress(0.0);
    m_delay.start(startDelay(m_index));
}

std::chrono::milliseconds StaggeredFadeSlide::pendingDelay() const
{
    // This is the full delay, not the time left.
    return m_delay.isActive() ? std::chrono::milliseconds(m_delay.interval()) : std::chrono::milliseconds(0);
}

void StaggeredFadeSlide::setProgress(qreal progress)
{
    if (progress == m_progress) {
        return;
    }
    m_progress = progress;
    Q_EMIT changed();
}

void StaggeredFadeSlide::apply(QPainter &painter, qreal height) const
{
    // Multiplying keeps any opacity the caller has already set.
    painter.setOpacity(painter.opacity() * opacity());
    painter.translate(0, slideOffset(height));
}

} // namespace quorvel::ui
