/*
 * Lays out, paints and hit-tests a wrapping grid of tiles without a child widget per tile. The
 * column count follows from the current width, and tileRect() and tileAt() both derive from it, so
 * a resize needs no stored layout. Hover and press are kept as tile indexes, with -1 for no tile.
 */
#include "ui/features/phrases/presentation/editor/EmojiGrid.h"

#include "ui/theme/ThemeScope.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr qreal hoverOpacity = 0.10;
constexpr qreal tileRadius = 6;

} // namespace

EmojiGrid::EmojiGrid(QStringList entries, QWidget *parent) : QWidget(parent), m_entries(std::move(entries))
{
    setObjectName(QStringLiteral("emojiGrid"));
    setMouseTracking(true);
    setCursor(Qt::PointingHandCursor);
    setFont(emojiFont());
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QFont EmojiGrid::emojiFont()
{
    // The colour font first: plain fonts also carry some of these symbols (a heart, a sun), but
    // only in black and white.
    QFont font;
    font.setFamilies({QStringLiteral("Noto Color Emoji")});
    font.setPixelSize(emojiPixelSize);
    return font;
}

int EmojiGrid::columnsFor(int width)
{
    // The last tile in a row needs no spacing after it, so one spacing is added to the width
    // first. At 282 this gives 288 / 36 = 8 columns, at 281 only 7. The minimum of 1 keeps the
    // divisions by the column count valid.
    return std::max(1, (width + spacing) / (tileSize + spacing));
}

int EmojiGrid::columnCount() const
{
    return columnsFor(width());
}

int EmojiGrid::heightForWidth(int width) const
{
    const int columns = columnsFor(width);
    // Rounds up to whole rows: 50 entries in 8 columns give 57 / 8 = 7 rows, 246 pixels high. An
    // empty grid has 0 rows and height 0.
    const int rows = (int(m_entries.size()) + columns - 1) / columns;
    return rows > 0 ? rows * tileSize + (rows - 1) * spacing : 0;
}

QSize EmojiGrid::sizeHint() const
{
    const int width = widthFor(8);
    return {width, heightForWidth(width)};
}

QRect EmojiGrid::tileRect(int index) const
{
    const int columns = columnCount();
    return {(index % columns) * (tileSize + spacing), (index / columns) * (tileSize + spacing), tileSize, tileSize};
}

int EmojiGrid::tileAt(const QPoint &point) const
{
    // Integer division rounds towards zero, so without this check an x of -5 would fall into
    // column 0.
    if (point.x() < 0 || point.y() < 0) {
        return -1;
    }
    const int column = point.x() / (tileSize + spacing);
    const int row = point.y() / (tileSize + spacing);
    const int columns = columnCount();
    const int index = row * columns + column;
    // Right of the last column the index would run on into the next row: with 8 columns, x = 290
    // gives column 8, the first tile of the row below. The rectangle test then rejects the gaps
    // between tiles.
    if (column >= columns || index >= m_entries.size() || !tileRect(index).contains(point)) {
        return -1;
    }
    return index;
}

void EmojiGrid::paintEvent(QPaintEvent *event)
{
    const AppTheme &theme = ThemeScope::of(this);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    for (int i = 0; i < m_entries.size(); ++i) {
        const QRect tile = tileRect(i);
        // Inside a scroll area only part of the grid is exposed, so tiles outside the area to
        // repaint are skipped.
        if (!event->rect().intersects(tile)) {
            continue;
        }
        if (i == m_hovered) {
            QPainterPath path;
            path.addRoundedRect(QRectF(tile), tileRadius, tileRadius);
            painter.fillPath(path, AppTheme::color(theme.scheme.onSurface, hoverOpacity));
        }
        painter.setPen(AppTheme::color(theme.scheme.onSurface));
        painter.drawText(tile, Qt::AlignCenter, m_entries.at(i));
    }
}

void EmojiGrid::setHovered(int index)
{
    if (index != m_hovered) {
        m_hovered = index;
        update();
    }
}

void EmojiGrid::mouseMoveEvent(QMouseEvent *event)
{
    setHovered(tileAt(event->position().toPoint()));
}

void EmojiGrid::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? tileAt(event->position().toPoint()) : -1;
    event->accept();
}

void EmojiGrid::mouseReleaseEvent(QMouseEvent *event)
{
    const int index = tileAt(event->position().toPoint());
    const bool chosen = event->button() == Qt::LeftButton && index >= 0 && index == m_pressed;
    // The press is cleared before the signal goes out, since a receiver may close the menu around
    // the grid.
    m_pressed = -1;
    event->accept();
    if (chosen) {
        Q_EMIT emojiChosen(m_entries.at(index));
    }
}

void EmojiGrid::leaveEvent(QEvent *event)
{
    setHovered(-1);
    QWidget::leaveEvent(event);
}

} // namespace quorvel::ui
