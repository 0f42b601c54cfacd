/*
 * Draws a clickable chip whose size comes entirely from its label, glyph and padding. labelFont
 * and shownText feed chipSize, sizeHint adds the hover margins around that, and chipRect takes the
 * same margins off again for painting and hit testing. These have to agree, or the text no longer
 * fits its chip. Setters that affect the size call updateGeometry as well as update; those for
 * colours and corner radius only repaint.
 */
#include "ui/widgets/LabelChip.h"

#include "ui/theme/MaterialIcons.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int glyphGap = 4;

} // namespace

LabelChip::LabelChip(const QString &text, QWidget *parent) : QAbstractButton(parent)
{
    setText(text);
    setCursor(Qt::PointingHandCursor);
    // The size hint is the exact size, so a layout neither stretches nor squeezes the chip, and a
    // setter that changes the size has to announce it with updateGeometry.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The chip is reached with the Tab key; a click does not give it focus and so does not bring
    // up the dotted outline.
    setFocusPolicy(Qt::TabFocus);
}

void LabelChip::setColors(const Colors &colors)
{
    m_colors = colors;
    update();
}

void LabelChip::setBold(bool bold)
{
    m_bold = bold;
    updateGeometry();
    update();
}

void LabelChip::setTextPixelSize(int pixelSize)
{
    m_textPixelSize = pixelSize;
    updateGeometry();
    update();
}

void LabelChip::setMaximumTextWidth(int width)
{
    m_maximumTextWidth = width;
    updateGeometry();
    update();
}

void LabelChip::setCornerRadius(qreal radius)
{
    m_cornerRadius = radius;
    update();
}

void LabelChip::setPadding(const QMargins &padding)
{
    m_padding = padding;
    updateGeometry();
    update();
}

void LabelChip::setGlyph(std::optional<char16_t> glyph)
{
    m_glyph = glyph;
    updateGeometry();
    update();
}

void LabelChip::setHoverEffect(const HoverScale::Spec &spec)
{
    // Replaces an earlier effect; on the first call the pointer is null and the delete does
    // nothing.
    delete m_hover;
    m_hover = new HoverScale(this, spec, this);
    updateGeometry();
}

QFont LabelChip::labelFont() const
{
    QFont f = font();
    if (m_textPixelSize > 0) {
        f.setPixelSize(m_textPixelSize);
    }
    f.setBold(m_bold);
    return f;
}

int LabelChip::glyphSize() const
{
    // As tall as a line of text, so adding a glyph widens the chip but never makes it higher.
    return m_glyph ? QFontMetrics(labelFont()).height() : 0;
}

QString LabelChip::shownText() const
{
    const QFontMetrics metrics(labelFont());
    if (m_maximumTextWidth <= 0) {
        return text();
    }
    return metrics.elidedText(text(), Qt::ElideRight, m_maximumTextWidth);
}

// With the default padding (10, 4, 10, 4), a text 50 wide and a line height of 16 give 70 x 24. A
// glyph adds 16 + 4 and makes it 90 x 24; without any text the gap is dropped, leaving 36 x 24.
QSize LabelChip::chipSize() const
{
    const QFontMetrics metrics(labelFont());
    const QString shown = shownText();
    int width = shown.isEmpty() ? 0 : metrics.horizontalAdvance(shown);
    if (m_glyph) {
        width += glyphSize() + (shown.isEmpty() ? 0 : glyphGap);
    }
    return {width + m_padding.left() + m_padding.right(), metrics.height() + m_padding.top() + m_padding.bottom()};
}

QMargins LabelChip::hoverMargins() const
{
    // Has to start from chipSize and not sizeHint, which itself calls this method.
    return m_hover != nullptr ? m_hover->margins(chipSize()) : QMargins();
}

QSize LabelChip::sizeHint() const
{
    const QMargins room = hoverMargins();
    return chipSize() + QSize(room.left() + room.right(), room.top() + room.bottom());
}

QSize LabelChip::minimumSizeHint() const
{
    return sizeHint();
}

QRectF LabelChip::chipRect() const
{
    return QRectF(rect().marginsRemoved(hoverMargins()));
}

bool LabelChip::hitButton(const QPoint &pos) const
{
    // The hover room belongs to the widget but not to the button: a press there does not click the
    // chip.
    return chipRect().contains(pos);
}

void LabelChip::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        updateGeometry();
    }
    QAbstractButton::changeEvent(event);
}

void LabelChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) {
        painter.setOpacity(0.38);
    }
    const QRectF chip = chipRect();
    // Capped at half the height, so a large radius gives fully round ends: a chip 24 high gets at
    // most 12.
    const qreal radius = std::min(m_cornerRadius, chip.height() / 2);
    if (m_hover != nullptr) {
        // The shadow is painted first, so it lies beneath the chip and is not affected by the
        // transform, which applies to everything drawn after it.
        m_hover->paintShadow(painter, chip, radius);
        m_hover->applyTransform(painter, chip);
    }
    // A 1 pixel pen is centred on its path; moving the path in by half a pixel keeps the whole
    // border inside the chip.
    const QRectF body = m_colors.border.isValid() ? chip.adjusted(0.5, 0.5, -0.5, -0.5) : chip;
    painter.setPen(m_colors.border.isValid() ? QPen(m_colors.border, 1) : QPen(Qt::NoPen));
    painter.setBrush(m_colors.background);
    painter.drawRoundedRect(body, radius, radius);

    QRectF content = chip.marginsRemoved(QMarginsF(m_padding));
    if (m_glyph) {
        const int size = glyphSize();
        const QRectF glyphRect(content.left(), content.center().y() - size / 2.0, size, size);
        MaterialIcons::paint(painter, glyphRect, *m_glyph, m_colors.foreground);
        // The text starts after the glyph and the same gap that chipSize counted.
        content.setLeft(glyphRect.right() + glyphGap);
    }
    painter.setFont(labelFont());
    painter.setPen(m_colors.foreground);
    painter.drawText(content, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, shownText());
    if (hasFocus()) {
        painter.setPen(QPen(m_colors.foreground, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(chip.adjusted(1.5, 1.5, -1.5, -1.5), radius, radius);
    }
}

} // namespace quorvel::ui
