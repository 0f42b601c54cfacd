/*
 * Paints an icon button in two layers, the hover or pressed background and then the glyph centred
 * over it. Everything is read at paint time: the theme, the button's state and the glyph colour,
 * which a subclass can replace through a virtual method. The background layer is static, so that
 * other buttons can draw the same one.
 */
#include "ui/widgets/TitleBarIconButton.h"

#include "ui/theme/AppTheme.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

constexpr qreal hoverOpacity = 0.08;
constexpr qreal pressedOpacity = 0.14;
constexpr qreal disabledOpacity = 0.38;

} // namespace

TitleBarIconButton::TitleBarIconButton(char16_t glyph, const QString &toolTip, QWidget *parent)
    : QAbstractButton(parent), m_glyph(glyph)
{
    setToolTip(toolTip);
    setAccessibleName(toolTip);
    setCursor(Qt::PointingHandCursor);
    // A click leaves the keyboard focus where it was.
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_Hover); // repaint on entering and leaving
    setFixedSize(m_side, m_side);
}

void TitleBarIconButton::setSide(int side)
{
    m_side = side;
    // The fixed size and sizeHint() must both follow the side.
    setFixedSize(side, side);
}

void TitleBarIconButton::setGlyphSize(int size)
{
    m_glyphSize = size;
    update();
}

void TitleBarIconButton::paintHoverLayer(QPainter &painter, const QRectF &rect, const AppTheme &theme, bool hovered,
                                         bool pressed)
{
    if (!hovered && !pressed) {
        return;
    }
    QPainterPath path;
    path.addRoundedRect(rect, AppTheme::iconButtonRadius, AppTheme::iconButtonRadius);
    // Pressed wins over hovered, so the two opacities do not add up.
    painter.fillPath(path, AppTheme::color(theme.scheme.onSurface, pressed ? pressedOpacity : hoverOpacity));
}

QColor TitleBarIconButton::glyphColor(const AppTheme &theme) const
{
    return AppTheme::color(theme.scheme.onSurfaceVariant);
}

void TitleBarIconButton::paintEvent(QPaintEvent * /*event*/)
{
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // A disabled button gets no hover layer even with the pointer over it.
    paintHoverLayer(painter, rect(), theme, isEnabled() && underMouse(), isDown());
    QColor color = glyphColor(theme);
    if (!isEnabled()) {
        // Multiplies instead of replacing, so a translucent colour from an override stays in
        // proportion: 0.5 becomes 0.19.
        color.setAlphaF(float(color.alphaF() * disabledOpacity));
    }
    QRectF glyphRect(0, 0, m_glyphSize, m_glyphSize);
    glyphRect.moveCenter(QRectF(rect()).center());
    MaterialIcons::paint(painter, glyphRect, m_glyph, color);
}

} // namespace quorvel::ui
