/*
 * Draws a rainbow bar with a thumb and turns positions and key steps into a hue. pickAt and nudge
 * both end in moveTo, which clamps, stores and emits moved; setHue stores and repaints without a
 * signal, so the owner can write the hue back without a loop.
 */
#include "ui/features/labels/presentation/color/HueSlider.h"

#include "ui/features/labels/presentation/color/ColorAreaPainting.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr qreal trackHeight = 12;
constexpr int hueStops = 6;

} // namespace

HueSlider::HueSlider(QWidget *parent) : ColorAreaControl(parent)
{
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(preferredHeight);
}

void HueSlider::setHue(qreal hue)
{
    if (m_hue != hue) {
        m_hue = hue;
        update();
    }
}

QRectF HueSlider::track() const
{
    // The thumb's centre reaches both ends of the track, so the track keeps half a thumb free.
    const qreal inset = ColorAreaPainting::thumbRadius;
    return {inset, (height() - trackHeight) / 2, qMax<qreal>(0, width() - 2 * inset), trackHeight};
}

// The inverse of pickAt: half a turn lies at the middle of the track.
qreal HueSlider::thumbX(qreal hue) const
{
    const QRectF bar = track();
    return bar.left() + bar.width() * hue / ColorAreaPainting::fullTurn;
}

void HueSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bar = track();
    QLinearGradient rainbow(bar.topLeft(), bar.topRight());
    for (int i = 0; i <= hueStops; ++i) {
        const qreal fraction = qreal(i) / hueStops;
        // Seven stops, from 0 to 6, span the bar; stop 3 has the fraction 0.5, which is cyan. The
        // last is held at 0.9999, a red next to that of the first.
        rainbow.setColorAt(fraction, QColor::fromHsvF(float(std::min(fraction, 0.9999)), 1.0f, 1.0f));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(rainbow);
    painter.drawRoundedRect(bar, trackHeight / 2, trackHeight / 2);
    const QColor hueColor = QColor::fromHsvF(float(ColorAreaPainting::hueFraction(m_hue)), 1.0f, 1.0f);
    ColorAreaPainting::paintThumb(painter, QPointF(thumbX(m_hue), height() / 2.0), hueColor, hasFocus());
}

void HueSlider::pickAt(const QPointF &position)
{
    const QRectF bar = track();
    // A track without width would divide by zero, so it yields hue 0.
    moveTo(bar.width() > 0 ? (position.x() - bar.left()) / bar.width() * ColorAreaPainting::fullTurn : 0.0);
}

void HueSlider::nudge(int dx, int dy)
{
    // Right and up turn the hue forward by a degree.
    moveTo(m_hue + dx - dy);
}

void HueSlider::moveTo(qreal hue)
{
    // The hue stops at the ends instead of wrapping: a step back from 0 stays at 0.
    setHue(std::clamp(hue, 0.0, ColorAreaPainting::fullTurn));
    Q_EMIT moved(m_hue);
}

} // namespace quorvel::ui
