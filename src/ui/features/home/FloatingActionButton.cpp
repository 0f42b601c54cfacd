/*
 * Draws a rounded button with one glyph and runs its coming and going through a single animated
 * value, where 1 is fully shown and 0 is gone. setPresent picks the end points, each change of the
 * value asks for a repaint, and paintEvent turns the value into fade and scale. The wanted state
 * changes at once, whereas an animated hide takes effect when the animation finishes.
 */
#include "ui/features/home/FloatingActionButton.h"

#include "ui/effects/FadeScaleEffect.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

FloatingActionButton::FloatingActionButton(char16_t glyph, bool small, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph), m_small(small)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover, true);
    const int side = small ? smallSize : regularSize;
    setFixedSize(side, side);
    m_appear.setDuration(appearMs);
    m_appear.setEasingCurve(QEasingCurve::OutCubic);
    // Both ends are 1, so a button that was never animated is painted fully shown.
    m_appear.setStartValue(1.0);
    m_appear.setEndValue(1.0);
    connect(&m_appear, &QVariantAnimation::valueChanged, this, [this] { update(); });
    connect(&m_appear, &QVariantAnimation::finished, this, [this] {
        // The signal also comes after fading in, when the button has to stay.
        if (!m_present) {
            hide();
        }
    });
}

void FloatingActionButton::setGlyph(char16_t glyph)
{
    if (glyph != m_glyph) {
        m_glyph = glyph;
        update();
    }
}

void FloatingActionButton::setPresent(bool present, bool animate)
{
    if (present == m_present && (present == isVisible() || !animate)) {
        return;
    }
    m_present = present;
    // Read before the new end points are set, as setting them recomputes the current value. A fade
    // reversed at 0.4 thus goes on from 0.4 instead of jumping.
    const qreal from = m_appear.currentValue().isValid() ? m_appear.currentValue().toReal() : (present ? 0.0 : 1.0);
    m_appear.stop();
    if (present) {
        show();
        raise();
    }
    // While fading out the widget is still visible, so clicks must pass through it from the first
    // frame.
    setAttribute(Qt::WA_TransparentForMouseEvents, !present);
    if (!animate) {
        m_appear.setStartValue(present ? 1.0 : 0.0);
        m_appear.setEndValue(present ? 1.0 : 0.0);
        setVisible(present);
        update();
        return;
    }
    m_appear.setStartValue(isVisible() ? from : 0.0);
    m_appear.setEndValue(present ? 1.0 : 0.0);
    m_appear.start();
}

QSize FloatingActionButton::sizeHint() const
{
    const int side = m_small ? smallSize : regularSize;
    return {side, side};
}

void FloatingActionButton::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    const qreal progress = m_appear.currentValue().isValid() ? m_appear.currentValue().toReal() : 1.0;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    applyFadeScale(painter, QRectF(rect()), startScale, progress);
    // At 56 by 56 the body is 52 by 52 and spans 1 to 53 vertically; the shadow, moved down by 2,
    // ends at 55 and still fits inside the widget.
    const QRectF body = QRectF(rect()).adjusted(2, 1, -2, -3);
    // A soft drop under the button so that it reads as floating over the cards.
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(scheme.shadow, 0.18));
    painter.drawRoundedRect(body.translated(0, 2), AppTheme::floatingButtonRadius, AppTheme::floatingButtonRadius);
    QColor fill = AppTheme::color(m_small ? scheme.surfaceContainerHighest : scheme.primaryContainer);
    if (m_hovered || isDown()) {
        fill = QColor::fromRgba(color::lerp(fill.rgba(), m_small ? scheme.onSurface : scheme.onPrimaryContainer,
                                     isDown() ? 0.12 : 0.08));
    }
    painter.setBrush(fill);
    painter.drawRoundedRect(body, AppTheme::floatingButtonRadius, AppTheme::floatingButtonRadius);
    const qreal icon = m_small ? 20 : 26;
    MaterialIcons::paint(painter, QRectF(body.center().x() - icon / 2, body.center().y() - icon / 2, icon, icon),
                         m_glyph, AppTheme::color(m_small ? scheme.onSurface : scheme.onPrimaryContainer));
}

void FloatingActionButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void FloatingActionButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

} // namespace quorvel::ui
