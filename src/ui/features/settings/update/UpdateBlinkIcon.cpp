/*
 * Draws an icon that pulses through one looping animation. Each tick stores the run's progress in
 * m_time, level() folds that into a there-and-back value, and painting derives both opacity and
 * scale from it. Visibility and application state meet in syncAnimation(), which alone starts and
 * stops the pulse, so a change to either condition has to end there.
 */
#include "ui/features/settings/update/UpdateBlinkIcon.h"

#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QGuiApplication>
#include <QPainter>

#include <cmath>

namespace quorvel::ui {

UpdateBlinkIcon::UpdateBlinkIcon(QWidget *parent) : QAbstractButton(parent)
{
    setObjectName(QStringLiteral("updateBlinkIcon"));
    setToolTip(QStringLiteral("Доступно обновление"));
    setAccessibleName(QStringLiteral("Доступно обновление"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setFixedSize(sizeHint());
    // One run is a full pulse, there and back; each way eases in and out on its own.
    m_pulse.setStartValue(0.0);
    m_pulse.setEndValue(1.0);
    m_pulse.setDuration(2 * halfPeriodMs);
    m_pulse.setLoopCount(-1);
    connect(&m_pulse, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_time = value.toReal();
        update();
    });
    // The cast yields null when there is no GUI application object; the icon then keeps its
    // initial foreground state.
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::applicationStateChanged, this, &UpdateBlinkIcon::setApplicationState);
    }
}

QSize UpdateBlinkIcon::sizeHint() const
{
    // Room for the largest size of the pulse without clipping.
    const int side = int(std::ceil(iconSize * maxScale)) + 4;
    // With the present constants: 16 * 1.06 = 16.96, rounded up to 17, plus 4 gives a square of
    // 21.
    return {side, side};
}

void UpdateBlinkIcon::setApplicationState(Qt::ApplicationState state)
{
    const bool foreground = state == Qt::ApplicationActive;
    if (foreground == m_foreground) {
        return;
    }
    m_foreground = foreground;
    syncAnimation();
}

void UpdateBlinkIcon::syncAnimation()
{
    // Qt updates visibility before it delivers the events of show() and hide(), so isVisible()
    // already holds the new value here.
    const bool run = m_foreground && isVisible();
    if (run && m_pulse.state() != QAbstractAnimation::Running) {
        // Starts from the full end, where a paused icon rests, so resuming does not jump.
        m_pulse.start();
        // Must follow start(), which rewinds a stopped animation to 0. Half of the run puts m_time
        // at 0.5, where level() is 1.
        m_pulse.setCurrentTime(halfPeriodMs);
    } else if (!run && m_pulse.state() == QAbstractAnimation::Running) {
        m_pulse.stop();
    }
    if (!run) {
        m_time = 0.5;
    }
    update();
}

qreal UpdateBlinkIcon::level() const
{
    if (!isAnimating()) {
        return 1.0;
    }
    // Progress 0.25 gives 0.5 on the way up, 0.5 gives 1, and 0.75 gives 0.5 on the way down.
    const qreal way = m_time < 0.5 ? m_time * 2 : 2 - m_time * 2;
    return m_curve.valueForProgress(way);
}

qreal UpdateBlinkIcon::currentOpacity() const
{
    return minOpacity + (1.0 - minOpacity) * level();
}

qreal UpdateBlinkIcon::currentScale() const
{
    // Rest needs its own case: level() is 1 there, which would give maxScale instead of the plain
    // size.
    if (!isAnimating()) {
        return 1.0;
    }
    return minScale + (maxScale - minScale) * level();
}

void UpdateBlinkIcon::showEvent(QShowEvent *event)
{
    QAbstractButton::showEvent(event);
    syncAnimation();
}

void UpdateBlinkIcon::hideEvent(QHideEvent *event)
{
    QAbstractButton::hideEvent(event);
    syncAnimation();
}

void UpdateBlinkIcon::paintEvent(QPaintEvent *)
{
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(currentOpacity());
    const qreal side = iconSize * currentScale();
    QRectF glyph(0, 0, side, side);
    glyph.moveCenter(QRectF(rect()).center());
    MaterialIcons::paint(painter, glyph, MaterialIcons::systemUpdate, AppTheme::color(theme.scheme.primary));
}

} // namespace quorvel::ui
