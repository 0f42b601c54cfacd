/*
 * Draws the saturation and value square for one hue and maps positions in it to those two values.
 * Pointer and key input meet in moveTo, which clamps, stores and emits moved, even when nothing
 * changed. The setters only store and repaint, so the owner can answer the signal by calling them.
 */
#include "ui/features/labels/presentation/color/SaturationValuePlane.h"

#include "ui/features/labels/presentation/color/ColorAreaPainting.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr qreal cornerRadius = 6;
constexpr qreal keyStep = 0.01;

} // namespace

SaturationValuePlane::SaturationValuePlane(QWidget *parent) : ColorAreaControl(parent)
{
    setCursor(Qt::CrossCursor);
}

void SaturationValuePlane::setHue(qreal hue)
{
    if (m_hue != hue) {
        m_hue = hue;
        update();
    }
}

void SaturationValuePlane::setSaturationValue(qreal saturation, qreal value)
{
    if (m_saturation != saturation || m_value != value) {
        m_saturation = saturation;
        m_value = value;
        update();
    }
}

// Value grows upwards while y grows downwards, hence the 1 - value. In a square of 270 by 216,
// saturation 0.5 and value 0.25 lie at (135, 162).
QPointF SaturationValuePlane::thumbPosition(qreal saturation, qreal value) const
{
    return {saturation * width(), (1.0 - value) * height()};
}

void SaturationValuePlane::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area(rect());
    QPainterPath clip;
    clip.addRoundedRect(area, cornerRadius, cornerRadius);
    // The rounded clip is for the square alone; restore lifts it before the thumb is painted,
    // which would otherwise be cut at the corners.
    painter.save();
    painter.setClipPath(clip);
    painter.fillRect(area, QColor::fromHsvF(float(ColorAreaPainting::hueFraction(m_hue)), 1.0f, 1.0f));
    QLinearGradient whiteToHue(area.topLeft(), area.topRight());
    whiteToHue.setColorAt(0, Qt::white);
    whiteToHue.setColorAt(1, QColor(255, 255, 255, 0));
    painter.fillRect(area, whiteToHue);
    // Black goes over the other two layers, so the top edge runs from white to the full hue and
    // the whole bottom edge is black.
    QLinearGradient toBlack(area.topLeft(), area.bottomLeft());
    toBlack.setColorAt(0, QColor(0, 0, 0, 0));
    toBlack.setColorAt(1, Qt::black);
    painter.fillRect(area, toBlack);
    painter.restore();

    const QColor chosen = QColor::fromHsvF(float(ColorAreaPainting::hueFraction(m_hue)), float(m_saturation),
                                           float(m_value));
    ColorAreaPainting::paintThumb(painter, thumbPosition(m_saturation, m_value), chosen, hasFocus());
}

void SaturationValuePlane::pickAt(const QPointF &position)
{
    // The inverse of thumbPosition; a side of zero length gives 0 instead of a division by zero.
    moveTo(width() > 0 ? position.x() / width() : 0.0, height() > 0 ? 1.0 - position.y() / height() : 0.0);
}

void SaturationValuePlane::nudge(int dx, int dy)
{
    moveTo(m_saturation + dx * keyStep, m_value - dy * keyStep);
}

void SaturationValuePlane::moveTo(qreal saturation, qreal value)
{
    // A position outside the square lands on its nearest edge.
    saturation = std::clamp(saturation, 0.0, 1.0);
    value = std::clamp(value, 0.0, 1.0);
    setSaturationValue(saturation, value);
    Q_EMIT moved(saturation, value);
}

} // namespace quorvel::ui
