/*
 * Paints a title-bar button by hand from its kind, which picks the glyph, tooltip and accessible
 * name, and from the mouse state that QAbstractButton tracks. Each paint looks the theme up
 * through ThemeScope, lays down a hover or pressed layer if one applies, then draws the glyph over
 * it. Clicks are left to QAbstractButton's own signals.
 */
#include "ui/titlebar/CaptionButton.h"

#include "ui/theme/AppTheme.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <cmath>

namespace quorvel::ui {

namespace {

constexpr QRgb closeHover = 0xFFE81123;
constexpr QRgb closePressed = 0xFFF1707A;
constexpr qreal glyphSide = 10;

} // namespace

CaptionButton::CaptionButton(Kind kind, QWidget *parent) : QAbstractButton(parent), m_kind(kind)
{
    // A click on the caption must not take keyboard focus from the page.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // repaint on entering and leaving
    setFixedSize(buttonWidth, buttonHeight);
    setToolTip(toolTipFor(kind));
    setAccessibleName(toolTipFor(kind));
}

void CaptionButton::setKind(Kind kind)
{
    if (kind == m_kind) {
        return;
    }
    m_kind = kind;
    setToolTip(toolTipFor(kind));
    setAccessibleName(toolTipFor(kind));
    // The glyph is painted from m_kind, so a new kind needs a repaint of its own.
    update();
}

QString CaptionButton::toolTipFor(Kind kind)
{
    switch (kind) {
    case Kind::minimize:
        return QStringLiteral("Свернуть");
    case Kind::maximize:
        return QStringLiteral("Развернуть");
    case Kind::restore:
        return QStringLiteral("Восстановить");
    case Kind::close:
        return QStringLiteral("Закрыть");
    }
    return {};
}

void CaptionButton::paintEvent(QPaintEvent * /*event*/)
{
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    QColor glyph = AppTheme::color(theme.scheme.onSurface);
    const bool pressed = isDown();
    // Close is tested first because it replaces both the layer and the glyph colour; the other
    // kinds keep the theme's colour.
    if (m_kind == Kind::close && (underMouse() || pressed)) {
        painter.fillRect(rect(), QColor::fromRgba(pressed ? closePressed : closeHover));
        glyph = Qt::white;
    } else if (underMouse() || pressed) {
        const QColor layer = theme.isDark() ? QColor(255, 255, 255) : QColor(0, 0, 0);
        // The alpha is 0x33 (51 of 255, 20 %) when pressed and 0x1A (26 of 255, about 10 %) on
        // hover, so the caption shows through.
        painter.fillRect(rect(), QColor(layer.red(), layer.green(), layer.blue(), pressed ? 0x33 : 0x1A));
    }
    paintGlyph(painter, glyph);
}

void CaptionButton::paintGlyph(QPainter &painter, const QColor &color) const
{
    QRectF box(0, 0, glyphSide, glyphSide);
    // With the 46 x 36 button the centre is (23, 18), so the box starts at (18, 13) and snaps to
    // (18.5, 13.5), ending at (28.5, 23.5).
    box.moveCenter(QRectF(rect()).center());
    // Whole-pixel lines one pixel wide stay crisp without antialiasing.
    box = QRectF(std::floor(box.left()) + 0.5, std::floor(box.top()) + 0.5, glyphSide, glyphSide);
    QPen pen(color, 1.0);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    switch (m_kind) {
    case Kind::minimize: {
        const qreal y = std::floor(box.center().y()) + 0.5;
        painter.drawLine(QPointF(box.left(), y), QPointF(box.right(), y));
        break;
    }
    case Kind::maximize:
        painter.drawRect(box);
        break;
    case Kind::restore: {
        // The front square loses 2 px at the top and right, leaving 8 x 8; the two lines after it
        // show the visible edges of a square behind, shifted by the same 2 px.
        const QRectF front = box.adjusted(0, 2, -2, 0);
        painter.drawRect(front);
        painter.drawLine(QPointF(box.left() + 2, box.top()), QPointF(box.right(), box.top()));
        painter.drawLine(QPointF(box.right(), box.top()), QPointF(box.right(), box.bottom() - 2));
        break;
    }
    case Kind::close:
        // Diagonals cannot follow the pixel grid, so this kind alone turns smoothing on.
        painter.setRenderHint(QPainter::Antialiasing);
        painter.drawLine(box.topLeft(), box.bottomRight());
        painter.drawLine(box.topRight(), box.bottomLeft());
        break;
    }
}

} // namespace quorvel::ui
