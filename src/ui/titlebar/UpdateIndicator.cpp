/*
 * Draws an update button whose look depends on the last state given to setState, which sets the
 * tip, the visibility and the spinner and then asks for a repaint. Outside a download the base
 * class paints the button, with a dot added in the ready phase. A download is painted here
 * instead, as a ring around a smaller icon. The ring shows the known progress, or turns with the
 * animation while the progress is unknown.
 */
#include "ui/titlebar/UpdateIndicator.h"

#include "ui/theme/AppTheme.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int smallGlyphSize = 14;
constexpr qreal ringOpacity = 0.7;
constexpr int spinPeriodMs = 1100;
// The arc drawn while the size of the download is unknown, in degrees.
constexpr int indeterminateSpan = 100;

} // namespace

UpdateIndicator::UpdateIndicator(QWidget *parent)
    : TitleBarIconButton(MaterialIcons::update, toolTipFor(UpdatePhase::available), parent)
{
    setObjectName(QStringLiteral("titleBarUpdateIndicator"));
    m_spinner.setStartValue(0.0);
    m_spinner.setEndValue(360.0);
    m_spinner.setDuration(spinPeriodMs);
    // -1 repeats without end, so updateSpinner has to stop the animation or the repaints would go
    // on.
    m_spinner.setLoopCount(-1);
    connect(&m_spinner, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_spinAngle = value.toReal();
        update();
    });
    setVisible(false);
}

bool UpdateIndicator::isShownIn(UpdatePhase phase)
{
    switch (phase) {
    case UpdatePhase::available:
    case UpdatePhase::downloading:
    case UpdatePhase::ready:
    case UpdatePhase::installing:
        return true;
    default:
        return false;
    }
}

QString UpdateIndicator::toolTipFor(UpdatePhase phase)
{
    switch (phase) {
    case UpdatePhase::downloading:
        return QStringLiteral("Скачивается обновление");
    case UpdatePhase::ready:
        return QStringLiteral("Обновление готово к установке");
    default:
        return QStringLiteral("Доступно обновление");
    }
}

void UpdateIndicator::setState(const UpdateState &state)
{
    m_state = state;
    setToolTip(toolTipFor(state.phase()));
    setAccessibleName(toolTip());
    // Visibility is settled before the spinner is updated, because updateSpinner reads
    // isVisible().
    setVisible(isShownIn(state.phase()));
    updateSpinner();
    update();
}

void UpdateIndicator::updateSpinner()
{
    // isVisible() is also false while a parent is hidden, so nothing spins out of sight. Only
    // missing progress counts: a progress of 0.0 is known, and paintRing then ignores the angle.
    const bool spin = isVisible() && m_state.phase() == UpdatePhase::downloading && !m_state.progress();
    if (spin && m_spinner.state() != QAbstractAnimation::Running) {
        m_spinner.start();
    } else if (!spin) {
        m_spinner.stop();
    }
}

void UpdateIndicator::showEvent(QShowEvent *event)
{
    TitleBarIconButton::showEvent(event);
    // Showing or hiding a parent changes isVisible() without a call to setState, so the spinner is
    // checked again here and in hideEvent.
    updateSpinner();
}

void UpdateIndicator::hideEvent(QHideEvent *event)
{
    TitleBarIconButton::hideEvent(event);
    updateSpinner();
}

QColor UpdateIndicator::glyphColor(const AppTheme &theme) const
{
    // While installing the icon is drawn plainly; the other phases carry the accent.
    if (m_state.phase() == UpdatePhase::installing) {
        return TitleBarIconButton::glyphColor(theme);
    }
    return AppTheme::color(theme.scheme.primary);
}

void UpdateIndicator::paintEvent(QPaintEvent *event)
{
    if (m_state.phase() != UpdatePhase::downloading) {
        TitleBarIconButton::paintEvent(event);
        if (m_state.phase() == UpdatePhase::ready) {
            const AppTheme &theme = ThemeScope::of(this);
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QRectF glyphRect(0, 0, glyphSize(), glyphSize());
            glyphRect.moveCenter(QRectF(rect()).center());
            // The dot reaches one pixel past the icon's upper right corner: with the icon's right
            // edge at 28, it spans x 21 to 29.
            const QRectF badge(glyphRect.right() - badgeSize + 1, glyphRect.top() - 1, badgeSize, badgeSize);
            painter.setPen(Qt::NoPen);
            painter.setBrush(AppTheme::color(theme.scheme.primary));
            painter.drawEllipse(badge);
        }
        return;
    }
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The base class's painting is bypassed during a download, so the hover and press layer has to
    // be drawn here.
    paintHoverLayer(painter, rect(), theme, underMouse(), isDown());
    paintRing(painter, theme);
    QRectF glyphRect(0, 0, smallGlyphSize, smallGlyphSize);
    glyphRect.moveCenter(QRectF(rect()).center());
    MaterialIcons::paint(painter, glyphRect, glyph(), glyphColor(theme));
}

void UpdateIndicator::paintRing(QPainter &painter, const AppTheme &theme) const
{
    // The stroke is centred on the arc's rectangle, so the rectangle is one stroke smaller: 28
    // wide, with the outer edge of the ring at 30.
    QRectF ring(0, 0, ringDiameter - ringStroke, ringDiameter - ringStroke);
    ring.moveCenter(QRectF(rect()).center());
    QPen pen(AppTheme::color(theme.scheme.primary, ringOpacity), ringStroke);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, from three o'clock, with positive angles
    // anticlockwise. Progress 0.25 starts at 1440 and spans -1440, from the top to three o'clock.
    constexpr int sixteenths = 16;
    if (const std::optional<double> progress = m_state.progress()) {
        // From twelve o'clock, clockwise.
        painter.drawArc(ring, 90 * sixteenths, -int(*progress * 360 * sixteenths));
        return;
    }
    // The start falls as the spin angle grows, which turns the arc clockwise. Angles 0 and 360
    // give the same picture, so the loop has no jump.
    painter.drawArc(ring, int((90 - m_spinAngle) * sixteenths), -indeterminateSpan * sixteenths);
}

} // namespace quorvel::ui
