/*
 * Draws the switch from two pieces of state: the checked flag, which sets the colours and knob
 * size at once, and a position from 0 to 1, which places the knob. A toggle animates the position,
 * while setValue() sets it directly.
 */
#include "ui/features/settings/dialog/SettingsSwitch.h"

#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QSignalBlocker>

namespace quorvel::ui {

SettingsSwitch::SettingsSwitch(QWidget *parent) : QAbstractButton(parent)
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setFixedSize(trackSize);
    setAttribute(Qt::WA_Hover);
    m_slide.setDuration(140);
    m_slide.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_slide.stop();
        // Starting from the current position lets a toggle in mid-slide turn back without a jump.
        m_slide.setStartValue(m_position);
        m_slide.setEndValue(on ? 1.0 : 0.0);
        m_slide.start();
    });
}

void SettingsSwitch::setValue(bool on)
{
    {
        // With signals blocked, neither outside listeners nor the slide handler connected in the
        // constructor hear the change.
        const QSignalBlocker quiet(this);
        setChecked(on);
    }
    // A slide still running would go on overwriting the position set below.
    m_slide.stop();
    m_position = on ? 1.0 : 0.0;
    update();
}

void SettingsSwitch::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF track = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal radius = track.height() / 2;
    const bool on = isChecked();
    painter.setPen(on ? Qt::NoPen : QPen(AppTheme::color(scheme.outline), 1.5));
    painter.setBrush(on ? AppTheme::color(scheme.primary) : AppTheme::color(scheme.surfaceContainerHighest));
    painter.drawRoundedRect(track, radius, radius);

    const qreal knob = on ? track.height() - 6 : track.height() - 10;
    const qreal travel = track.width() - track.height();
    // For the 44 by 24 switch the track is 42 by 22 with radius 11, so travel is 20 and the centre
    // moves from x = 12 to x = 32.
    const QPointF centre(track.left() + radius + travel * m_position, track.center().y());
    painter.setPen(Qt::NoPen);
    painter.setBrush(on ? AppTheme::color(scheme.onPrimary) : AppTheme::color(scheme.outline));
    painter.drawEllipse(centre, knob / 2, knob / 2);
    if (underMouse()) {
        painter.setBrush(AppTheme::color(scheme.onSurface, 0.08));
        painter.drawEllipse(centre, radius + 2, radius + 2);
    }
}

} // namespace quorvel::ui
