/*
 * An endless animation writes the current angle and requests a repaint on every step, while
 * painting only reads that angle; the show and hide events start and stop the animation, so a
 * hidden spinner costs no timer ticks.
 */
#include "ui/widgets/ProgressSpinner.h"

#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int turnMs = 900;
constexpr qreal strokeWidth = 3.0;
// Degrees of the circle the arc covers.
constexpr int arcSpan = 270;

} // namespace

ProgressSpinner::ProgressSpinner(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_turn.setStartValue(0.0);
    m_turn.setEndValue(360.0);
    m_turn.setDuration(turnMs);
    // -1 loops until stopped; 360 and 0 draw the same arc, so the wrap is seamless.
    m_turn.setLoopCount(-1);
    connect(&m_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_angle = value.toReal();
        update();
    });
}

void ProgressSpinner::paintEvent(QPaintEvent * /*event*/)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(AppTheme::color(ThemeScope::of(this).scheme.primary), strokeWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // Half the stroke falls outside the circle's line: a side of 28 gives a circle of 25, leaving
    // 1.5 on each edge.
    const qreal side = qMin(width(), height()) - strokeWidth;
    QRectF circle(0, 0, side, side);
    circle.moveCenter(QRectF(rect()).center());
    // Qt counts angles anticlockwise in sixteenths of a degree; the arc turns clockwise.
    painter.drawArc(circle, int(-m_angle * 16), arcSpan * 16);
}

void ProgressSpinner::showEvent(QShowEvent *event)
{
    m_turn.start();
    QWidget::showEvent(event);
}

void ProgressSpinner::hideEvent(QHideEvent *event)
{
    m_turn.stop();
    QWidget::hideEvent(event);
}

} // namespace quorvel::ui
