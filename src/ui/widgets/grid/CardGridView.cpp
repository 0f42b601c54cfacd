/*
 * Lays out equal tiles by arithmetic on the row number and has the delegate paint those whose
 * drawing reaches the dirty area. The vertical scroll bar's value is the single offset: tileRect
 * works in content coordinates, visualRect subtracts the offset and indexAt adds it back. Model,
 * size and scroll events lead to refreshShownRows, which compares the rows in reach with m_shown
 * and emits tilesShown for the difference, so the scroll range is brought up to date before it.
 * Pointer events feed m_hovered and the press and hold state. Keys and clicks both move the
 * current index, and m_keyboardCurrent decides whether it gets a ring.
 */
#include "ui/widgets/grid/CardGridView.h"

#include "ui/widgets/OverlayScrollBar.h"
#include "ui/widgets/grid/CardRole.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <optional>

namespace quorvel::ui {

namespace {

// The end of a change that reaches to the last row.
constexpr int lastRow = std::numeric_limits<int>::max();

} // namespace

CardGridView::CardGridView(QWidget *parent) : QAbstractItemView(parent)
{
    setFrameShape(QFrame::NoFrame);
    // setCurrentIndex then moves the current card without selecting anything.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setMouseTracking(true);
    // With auto scroll on, the base class scrolls to the current index whenever it changes. Here
    // setKeyboardCurrent scrolls explicitly, and a click leaves the grid where it is.
    setAutoScroll(false);
    setVerticalScrollMode(ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_Hover, true);
    // The bar floats over the tiles, so the width the column rule sees does not depend on whether there is
    // anything to scroll.
    m_overlayBar = new OverlayScrollBar(this);
    verticalScrollBar()->setSingleStep(48);
    m_holdTimer.setSingleShot(true);
    m_holdTimer.setInterval(longPressMs);
    connect(&m_holdTimer, &QTimer::timeout, this, [this] {
        // The pressed row may have been removed while the timer ran, which makes the persistent
        // index invalid.
        if (!m_pressed.isValid()) {
            return;
        }
        // Set before the signal, so that the release that follows is not reported as a click too.
        m_pressHeld = true;
        const QRect tile = visualRect(m_pressed);
        // The point is relative to the tile: a press at (130, 90) on a tile starting at (120, 60)
        // is reported as (10, 30).
        Q_EMIT tilePressHeld(m_pressed, m_pressPoint - tile.topLeft());
    });
    // The range can change while the value stays put, and then scrollContentsBy is not called.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] { Q_EMIT scrolled(); });
}

void CardGridView::setModel(QAbstractItemModel *model)
{
    // Without this the previous model would go on triggering restoreCurrent.
    disconnect(m_restoreOnReset);
    // Must precede the connect below: the base call creates the new selection model, and slots run
    // in the order they were connected.
    QAbstractItemView::setModel(model);
    if (model != nullptr) {
        // After the selection model's own handling of the reset, which drops the current card.
        m_restoreOnReset = connect(model, &QAbstractItemModel::modelReset, this, &CardGridView::restoreCurrent);
    }
}

// The margin lies left of and above the tiles, bottomMargin below the last line. The rule is
// applied at once to the present viewport width.
void CardGridView::setColumnRule(ColumnRule rule, double margin, double spacing, double bottomMargin)
{
    m_rule = std::move(rule);
    m_margin = margin;
    m_spacing = spacing;
    m_bottomMargin = bottomMargin;
    relayout();
}

// The order matters: the columns determine the content height, that determines the scroll range,
// and the range may clamp the offset that the shown rows depend on. layoutChanged comes last, so
// its listeners find all of this settled.
void CardGridView::relayout()
{
    const GridColumns before = m_columns;
    if (m_rule) {
        m_columns = m_rule(viewport()->width());
    }
    updateGeometries();
    refreshShownRows();
    viewport()->update();
    // A new width for which the rule gives the same count and sizes emits nothing.
    if (before.count != m_columns.count || before.tileWidth != m_columns.tileWidth ||
        before.tileHeight != m_columns.tileHeight) {
        Q_EMIT layoutChanged();
    }
}

QRect CardGridView::tileRect(int row) const
{
    // A count below one is taken as one column, which keeps the division defined.
    const int columns = std::max(1, m_columns.count);
    const int column = row % columns;
    const int line = row / columns;
    const double x = m_margin + column * (m_columns.tileWidth + m_spacing);
    const double y = m_margin + line * (m_columns.tileHeight + m_spacing);
    // Edges are rounded, not the sizes, so that neighbouring tiles keep the spacing between them exact.
    const int left = int(std::round(x));
    // With margin 16, spacing 12 and tiles 150.4 wide, the first three tiles span 16 to 166, 178
    // to 329 and 341 to 491. Their widths vary between 150 and 151, but each gap is exactly 12.
    const int top = int(std::round(y));
    return QRect(left, top, int(std::round(x + m_columns.tileWidth)) - left,
                 int(std::round(y + m_columns.tileHeight)) - top);
}

// Ten rows in 4 columns make (10 + 3) / 4 = 3 lines. With tiles 200 high, spacing 12 and margins
// 16 and 104, that is 16 + 624 + 104 = 744. Without rows only the two margins remain.
int CardGridView::contentHeight() const
{
    const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
    const int columns = std::max(1, m_columns.count);
    const int lines = (rows + columns - 1) / columns;
    const double tiles = lines > 0 ? lines * m_columns.tileHeight + (lines - 1) * m_spacing : 0;
    return int(std::ceil(m_margin + tiles + m_bottomMargin));
}

std::pair<int, int> CardGridView::visibleRows() const
{
    const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0 || m_columns.tileHeight <= 0) {
        return {0, -1};
    }
    const int columns = std::max(1, m_columns.count);
    const double pitch = m_columns.tileHeight + m_spacing;
    const double top = verticalOffset() - m_margin;
    const double bottom = top + viewport()->height();
    const int firstLine = std::max(0, int(std::floor(top / pitch)));
    const int lastLine = std::max(0, int(std::floor(bottom / pitch)));
    // If the offset lies below the last line, this stops at the row count, which is greater than
    // last, and callers take that as empty.
    const int first = std::min(rows, firstLine * columns);
    const int last = std::min(rows - 1, (lastLine + 1) * columns - 1);
    return {first, last};
}

std::pair<int, int> CardGridView::rowsReaching(const QRect &area) const
{
    const auto [first, last] = visibleRows();
    if (first > last) {
        return {0, -1};
    }
    // A tile reaches at most one line beyond those that meet the viewport.
    const int columns = std::max(1, m_columns.count);
    // The first visible row starts a line, so stepping by the column count from it, or from one
    // line above, keeps hitting line starts.
    const int rows = model()->rowCount(rootIndex());
    int from = -1;
    int to = -1;
    for (int lineStart = std::max(0, first - columns); lineStart <= std::min(rows - 1, last + columns);
         lineStart += columns) {
        // One tile stands for its line, since tiles in a line share top and bottom. The horizontal
        // extent of the area is left to the caller.
        const QRect tile = tileRect(lineStart).translated(0, -verticalOffset());
        if (tile.top() - paintReach <= area.bottom() && tile.bottom() + paintReach >= area.top()) {
            from = from < 0 ? lineStart : from;
            to = std::min(rows - 1, lineStart + columns - 1);
        }
    }
    return from < 0 ? std::pair{0, -1} : std::pair{from, to};
}

// The default arguments form an empty range, so a call without them reports only rows that were
// not shown before.
void CardGridView::refreshShownRows(int changedFirst, int changedLast)
{
    const std::pair<int, int> before = m_shown;
    // m_shown is replaced before any signal, so a slot that asks shownRows gets the new range.
    m_shown = isVisible() && model() != nullptr ? rowsReaching(viewport()->rect()) : std::pair{0, -1};
    const auto reported = [&](int row) {
        return row < before.first || row > before.second || (row >= changedFirst && row <= changedLast);
    };
    // In runs, so that a scroll by a line reports one range.
    int run = -1;
    // Runs one row past the end to close a run that reaches the last shown row. Going from rows 4
    // to 15 to rows 8 to 19 emits (16, 19); if row 9 also changed, (9, 9) comes first. An empty
    // range makes one pass and emits nothing.
    for (int row = m_shown.first; row <= m_shown.second + 1; ++row) {
        const bool report = row <= m_shown.second && reported(row);
        if (report && run < 0) {
            run = row;
        } else if (!report && run >= 0) {
            Q_EMIT tilesShown(run, row - 1);
            run = -1;
        }
    }
}

// The pixels left to scroll, bottom margin included; 0 at the end.
double CardGridView::extentAfter() const
{
    const QScrollBar *bar = verticalScrollBar();
    return double(bar->maximum() - bar->value());
}

QModelIndex CardGridView::indexAt(const QPoint &point) const
{
    if (model() == nullptr || m_columns.tileWidth <= 0 || m_columns.tileHeight <= 0) {
        return {};
    }
    const double x = point.x() - m_margin;
    const double y = point.y() + verticalOffset() - m_margin;
    if (x < 0 || y < 0) {
        return {};
    }
    const int column = int(x / (m_columns.tileWidth + m_spacing));
    const int line = int(y / (m_columns.tileHeight + m_spacing));
    if (column >= std::max(1, m_columns.count)) {
        return {};
    }
    const int row = line * std::max(1, m_columns.count) + column;
    if (row >= model()->rowCount(rootIndex())) {
        return {};
    }
    const QModelIndex index = model()->index(row, 0, rootIndex());
    // The divisions count the gap after a tile as part of it; this check turns points in a gap
    // away.
    return visualRect(index).contains(point) ? index : QModelIndex();
}

QRect CardGridView::visualRect(const QModelIndex &index) const
{
    if (!index.isValid()) {
        return {};
    }
    return tileRect(index.row()).translated(0, -verticalOffset());
}

// Moves by the least that brings the tile and a margin into view, whatever the hint, and not at
// all if the tile is in view. With offset 200, viewport height 600 and margin 16, a tile ending at
// 899 sets the offset to 899 - 600 + 16 = 315. The bar clamps values outside its range.
void CardGridView::scrollTo(const QModelIndex &index, ScrollHint)
{
    if (!index.isValid()) {
        return;
    }
    const QRect tile = tileRect(index.row());
    QScrollBar *bar = verticalScrollBar();
    if (tile.top() < bar->value()) {
        bar->setValue(tile.top() - int(m_margin));
    } else if (tile.bottom() > bar->value() + viewport()->height()) {
        bar->setValue(tile.bottom() - viewport()->height() + int(m_margin));
    }
}

std::optional<CardGridView::CursorAction> CardGridView::cursorActionOf(const QKeyEvent &event)
{
    // On macOS the arrow keys carry the keypad flag themselves, so comparing the modifiers without
    // masking it out would lose them.
    if ((event.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        return std::nullopt;
    }
    switch (event.key()) {
    case Qt::Key_Up: return MoveUp;
    case Qt::Key_Down: return MoveDown;
    case Qt::Key_Left: return MoveLeft;
    case Qt::Key_Right: return MoveRight;
    case Qt::Key_Home: return MoveHome;
    case Qt::Key_End: return MoveEnd;
    case Qt::Key_PageUp: return MovePageUp;
    case Qt::Key_PageDown: return MovePageDown;
    default: return std::nullopt;
    }
}

int CardGridView::linesPerPage() const
{
    const double pitch = m_columns.tileHeight + m_spacing;
    if (pitch <= 0) {
        return 1;
    }
    // A page of n lines has only n - 1 gaps, so one spacing is added before dividing. Tiles 200
    // high with spacing 12 fit three times into 624: 636 / 212 is 3, while 624 / 212 would give 2.
    return std::max(1, int((viewport()->height() + m_spacing) / pitch));
}

// Only computes the target; setKeyboardCurrent makes it current. Left and Right run on across line
// ends, since they step by one row.
QModelIndex CardGridView::moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers)
{
    const int rows = model() != nullptr ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0) {
        return {};
    }
    const QModelIndex current = currentIndex();
    if (!current.isValid()) {
        // The first key lands on the first card in view, wherever the grid is scrolled to.
        return model()->index(std::clamp(visibleRows().first, 0, rows - 1), 0, rootIndex());
    }
    const int row = current.row();
    const int columns = std::max(1, m_columns.count);
    const int lastLine = (rows - 1) / columns;
    const int page = linesPerPage() * columns;
    int target = row;
    switch (cursorAction) {
    case MoveLeft:
    case MovePrevious: target = row - 1; break;
    case MoveRight:
    case MoveNext: target = row + 1; break;
    case MoveUp: target = row - columns; break;
    // With 10 cards in 4 columns, Down from row 7 goes to row 9, and from row 8, already on the
    // last line, it stays.
    case MoveDown:
        // Above a shorter last line, Down goes to the last card rather than nowhere.
        target = row + columns < rows ? row + columns : (row / columns < lastLine ? rows - 1 : row);
        break;
    // Page moves stop at the first or last card even if that changes the column: a page of 8 up
    // from row 2 lands on row 0.
    case MovePageUp: target = std::max(0, row - page); break;
    case MovePageDown: target = std::min(rows - 1, row + page); break;
    case MoveHome: target = 0; break;
    case MoveEnd: target = rows - 1; break;
    }
    // Left on the first card, Right on the last and Up on the first line end here and keep the
    // card.
    if (target < 0 || target >= rows) {
        target = row;
    }
    return model()->index(target, 0, rootIndex());
}

void CardGridView::keyPressEvent(QKeyEvent *event)
{
    const std::optional<CursorAction> action = cursorActionOf(*event);
    if (!action) {
        // Typed text and the keys that act on a card are the owner's; they travel on to it.
        event->ignore();
        return;
    }
    // Accepted even if the card cannot move, so that an arrow at the edge does not go on to a
    // parent.
    event->accept();
    const QModelIndex next = moveCursor(*action, event->modifiers());
    if (next.isValid()) {
        setKeyboardCurrent(next.row());
    }
}

void CardGridView::setKeyboardCurrent(int row)
{
    if (model() == nullptr || row < 0 || row >= model()->rowCount(rootIndex())) {
        return;
    }
    // The flag is set before the index, so that whoever hears of the new current card already gets
    // the right focusRingRow.
    const QModelIndex index = model()->index(row, 0, rootIndex());
    m_keyboardCurrent = true;
    setCurrentIndex(index);
    scrollTo(index);
    // Also when the card was current already: a card chosen by a click gets its ring now.
    updateTile(index);
}

int CardGridView::focusRingRow() const
{
    const QModelIndex current = currentIndex();
    return hasFocus() && m_keyboardCurrent && current.isValid() ? current.row() : -1;
}

void CardGridView::paintFocusRing(QPainter &painter, const QRectF &card, qreal radius, const QColor &color)
{
    // The pen is centred on its path, so the path lies the gap plus half the pen outside the card:
    // 2 + 1 = 3. The ring then covers 2 to 4 pixels beyond the edge, well within paintReach. The
    // radius grows by the same amount to keep the corners concentric.
    const qreal outset = focusRingGap + focusRingWidth / 2;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(color, focusRingWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(card.adjusted(-outset, -outset, outset, outset), radius + outset, radius + outset);
    painter.restore();
}

void CardGridView::currentChanged(const QModelIndex &current, const QModelIndex &previous)
{
    QAbstractItemView::currentChanged(current, previous);
    // A reset makes the current index invalid; skipping that case keeps the id and row that
    // restoreCurrent needs.
    if (current.isValid()) {
        m_currentId = current.data(CardIdRole).toString();
        m_currentRow = current.row();
    }
    updateTile(previous);
    updateTile(current);
}

void CardGridView::updateTile(const QModelIndex &index)
{
    if (index.isValid()) {
        // Widened because the ring, the lift and the shadow lie outside the tile's rectangle.
        viewport()->update(visualRect(index).adjusted(-paintReach, -paintReach, paintReach, paintReach));
    }
}

void CardGridView::restoreCurrent()
{
    if (m_currentRow < 0 || model() == nullptr) {
        return;
    }
    const int rows = model()->rowCount(rootIndex());
    // The remembered id and row survive an empty model, so a list that is cleared and then
    // refilled by another reset still gets its card back.
    if (rows == 0) {
        return;
    }
    // The same card where it is now (a count may have moved it); a card that is gone leaves its place to the next.
    int row = std::min(m_currentRow, rows - 1);
    for (int candidate = 0; candidate < rows; ++candidate) {
        if (model()->index(candidate, 0, rootIndex()).data(CardIdRole).toString() == m_currentId) {
            row = candidate;
            break;
        }
    }
    // m_keyboardCurrent is left alone, so a card that had the ring before the reset keeps it. The
    // grid does not scroll.
    selectionModel()->setCurrentIndex(model()->index(row, 0, rootIndex()), QItemSelectionModel::NoUpdate);
}

void CardGridView::focusInEvent(QFocusEvent *event)
{
    // Not the item view's own: it makes the first card current on focus, which would then show as chosen though no
    // key chose it.
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

int CardGridView::verticalOffset() const
{
    return verticalScrollBar()->value();
}

void CardGridView::updateGeometries()
{
    QScrollBar *bar = verticalScrollBar();
    const int page = viewport()->height();
    bar->setPageStep(std::max(1, page));
    // If the content shrank, the bar clamps its value here and scrollContentsBy runs before this
    // returns. Content 744 high in a viewport of 600 gives a range of 0 to 144; content that fits
    // gives 0 to 0.
    bar->setRange(0, std::max(0, contentHeight() - page));
    QAbstractItemView::updateGeometries();
}

void CardGridView::rowsInserted(const QModelIndex &parent, int start, int end)
{
    QAbstractItemView::rowsInserted(parent, start, end);
    updateGeometries();
    // The rows after an insertion stand for other cards now.
    refreshShownRows(start, lastRow);
    viewport()->update();
}

void CardGridView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The model still counts the rows at this point. The queued call runs once control is back in
    // the event loop, when they are gone, and is dropped if the view is destroyed first.
    QAbstractItemView::rowsAboutToBeRemoved(parent, start, end);
    QMetaObject::invokeMethod(
        this,
        [this, start] {
            updateGeometries();
            refreshShownRows(start, lastRow);
            viewport()->update();
        },
        Qt::QueuedConnection);
}

void CardGridView::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    // Changed rows that are in view are reported again, whichever roles changed.
    refreshShownRows(topLeft.row(), bottomRight.row());
    viewport()->update();
}

void CardGridView::reset()
{
    // A press does not carry over a reset, so both the click and the hold are given up. Emptying
    // m_shown makes the rows in view count as new, and tilesReset goes out before they are
    // reported.
    QAbstractItemView::reset();
    m_pressed = QPersistentModelIndex();
    m_holdTimer.stop();
    m_shown = {0, -1};
    Q_EMIT tilesReset();
    updateGeometries();
    refreshShownRows(0, lastRow);
    setHovered(indexAt(m_pointer));
    viewport()->update();
}

void CardGridView::scrollContentsBy(int, int)
{
    // The bar already holds the new value. The deltas are not used: the whole viewport is
    // repainted instead of shifting its pixels.
    refreshShownRows();
    // Tiles move under a resting pointer, so what it is over changes with the offset.
    setHovered(indexAt(m_pointer));
    viewport()->update();
    Q_EMIT scrolled();
}

void CardGridView::paintEvent(QPaintEvent *event)
{
    if (model() == nullptr || itemDelegate() == nullptr) {
        return;
    }
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::Antialiasing);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const QRect dirty = event->rect();
    // Whatever a tile draws beyond its edges (a lift, a shadow) may reach into the dirty area from a tile just
    // outside it, so the neighbours are painted as well; the hovered tile comes last to lie above them.
    const auto [from, to] = rowsReaching(dirty);
    const int ringRow = focusRingRow();
    for (int row = from; row <= to; ++row) {
        // Without a hovered tile this row is -1 and matches nothing.
        if (row == m_hovered.row()) {
            continue;
        }
        const QModelIndex index = model()->index(row, 0, rootIndex());
        option.rect = visualRect(index);
        // rowsReaching chose whole lines, so tiles left or right of the dirty area are sorted out
        // here.
        if (!option.rect.adjusted(-paintReach, -paintReach, paintReach, paintReach).intersects(dirty)) {
            continue;
        }
        // One option serves all tiles and starts with the state of the whole view, so both flags
        // are cleared for each tile and the focus flag is set only for the ring's row.
        option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus);
        option.state.setFlag(QStyle::State_HasFocus, row == ringRow);
        itemDelegate()->paint(&painter, option, index);
    }
    if (m_hovered.isValid() && m_hovered.row() >= from && m_hovered.row() <= to) {
        option.rect = visualRect(m_hovered);
        option.state |= QStyle::State_MouseOver;
        option.state.setFlag(QStyle::State_HasFocus, m_hovered.row() == ringRow);
        itemDelegate()->paint(&painter, option, m_hovered);
    }
}

void CardGridView::resizeEvent(QResizeEvent *event)
{
    QAbstractItemView::resizeEvent(event);
    relayout();
}

void CardGridView::showEvent(QShowEvent *event)
{
    QAbstractItemView::showEvent(event);
    // Hiding emptied m_shown, so the rows in reach are all reported again.
    refreshShownRows();
}

void CardGridView::hideEvent(QHideEvent *event)
{
    QAbstractItemView::hideEvent(event);
    m_shown = {0, -1};
}

void CardGridView::setHovered(const QModelIndex &index)
{
    if (index == m_hovered) {
        return;
    }
    // Copied before the assignment, and m_hovered changes before the signal, so a slot sees the
    // same card in hoveredIndex as in its argument.
    const QModelIndex previous = m_hovered;
    m_hovered = index;
    Q_EMIT hoveredChanged(index, previous);
    viewport()->update();
}

void CardGridView::setPointer(const QPoint &point)
{
    m_pointer = point;
    setHovered(indexAt(point));
    // Repaints even if the hovered card stays the same, so that painting based on pointerPosition
    // follows the pointer.
    viewport()->update();
}

void CardGridView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_pressPoint = event->position().toPoint();
    // Invalid for a press in a gap or margin; the release then does nothing.
    m_pressed = indexAt(m_pressPoint);
    m_pressHeld = false;
    if (m_pressed.isValid()) {
        m_holdTimer.start();
    }
}

void CardGridView::mouseMoveEvent(QMouseEvent *event)
{
    setPointer(event->position().toPoint());
    // Moving too far gives up the click as well as the hold. With a drag distance of 10, a move by
    // (6, 5) counts as 11 and ends the press, one by (5, 5) does not.
    if (m_pressed.isValid() &&
        (event->position().toPoint() - m_pressPoint).manhattanLength() > QApplication::startDragDistance()) {
        m_holdTimer.stop();
        m_pressed = QPersistentModelIndex();
    }
}

void CardGridView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        return;
    }
    m_holdTimer.stop();
    const QModelIndex pressed = m_pressed;
    m_pressed = QPersistentModelIndex();
    // A click needs its release on the tile it began on, and a press already reported as held is
    // none.
    if (!pressed.isValid() || m_pressHeld || indexAt(event->position().toPoint()) != pressed) {
        return;
    }
    // The keys go on from the card clicked, which shows no ring until they do.
    m_keyboardCurrent = false;
    setCurrentIndex(pressed);
    // If the card was current already, currentChanged does not run, yet its ring has to go.
    updateTile(pressed);
    Q_EMIT tileClicked(pressed, event->position().toPoint() - visualRect(pressed).topLeft());
}

void CardGridView::mouseDoubleClickEvent(QMouseEvent *event)
{
    // A quick second click counts as another click, not as something else.
    mousePressEvent(event);
}

bool CardGridView::viewportEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::HoverMove:
    case QEvent::HoverEnter:
        setPointer(static_cast<QHoverEvent *>(event)->position().toPoint());
        break;
    case QEvent::HoverLeave:
    case QEvent::Leave:
        // Left of every tile, so indexAt finds none and the hover ends.
        setPointer(QPoint(-1, -1));
        break;
    default:
        break;
    }
    return QAbstractItemView::viewportEvent(event);
}

QSize CardGridView::tileSizeOf(const CardGridView *view)
{
    if (view == nullptr) {
        return {};
    }
    return QSize(int(view->columns().tileWidth), int(view->columns().tileHeight));
}

bool CardGridView::showCardToolTip(QHelpEvent *event, QAbstractItemView *view, const QRect &cardRect, const QString &tip)
{
    if (tip.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // The position is global, the rectangle in viewport coordinates; the tip hides once the
    // pointer leaves that rectangle.
    QToolTip::showText(event->globalPos(), tip, view->viewport(), cardRect);
    return true;
}

} // namespace quorvel::ui
