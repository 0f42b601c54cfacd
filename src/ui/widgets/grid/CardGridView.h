#pragma once

#include "core/features/home/HomeLayoutMetrics.h"

#include <QAbstractItemView>
#include <QPersistentModelIndex>
#include <QTimer>
#include <functional>
#include <limits>
#include <optional>

class QHelpEvent;
class QKeyEvent;
class QPainter;

namespace quorvel::ui {

class OverlayScrollBar;

// A grid of equal tiles that a delegate paints. Positions follow from the row alone, so laying out and finding the
// tile under the pointer cost the same for ten cards as for ten thousand, and only the tiles on screen are painted.
// A tile reports clicks and presses held on it with the point inside the tile; what they mean is the delegate's
// and the owner's business. The grid also tells which tiles come into view, so that what a card does when it
// appears starts there and not while it is painted.
// The keys move a current card through the tiles (arrows, Home/End, Page Up/Down) and scroll it into view; while the
// grid has the focus and a key chose it, the delegate is asked to paint it with State_HasFocus and draws the ring.
// A click makes its card current without a ring, so that the keys go on from there. Other keys are left to the
// grid's owner. The current card is kept across a reset of the model by its id, or else by its place.
class CardGridView final : public QAbstractItemView
{
    Q_OBJECT

public:
    // The tile layout for the width the grid receives.
    using ColumnRule = std::function<GridColumns(double width)>;

    static constexpr int longPressMs = 500;
    // How far a tile may paint beyond its edges (the hover lift and its shadow).
    static constexpr int paintReach = 24;

    explicit CardGridView(QWidget *parent = nullptr);

    void setModel(QAbstractItemModel *model) override;
    void setColumnRule(ColumnRule rule, double margin, double spacing, double bottomMargin);
    [[nodiscard]] const GridColumns &columns() const { return m_columns; }
    // The size every card of the grid is painted at; empty without a grid.
    [[nodiscard]] static QSize tileSizeOf(const CardGridView *view);
    // Shows the tip of the card part under a tool-tip event, or hides any tip over a part without one.
    static bool showCardToolTip(QHelpEvent *event, QAbstractItemView *view, const QRect &cardRect, const QString &tip);
    // In the grid's content, before scrolling.
    [[nodiscard]] QRect tileRect(int row) const;
    [[nodiscard]] int contentHeight() const;
    // The rows whose tiles meet the viewport.
    [[nodiscard]] std::pair<int, int> visibleRows() const;
    // The rows whose painting, with its reach, meets the band of `area` (viewport coordinates); empty as {0, -1}.
    [[nodiscard]] std::pair<int, int> rowsReaching(const QRect &area) const;
    // The rows shown now: those whose painting reaches into the viewport, none while the grid is hidden.
    [[nodiscard]] std::pair<int, int> shownRows() const { return m_shown; }

    // The scroll bar whose value is the grid's offset; it moves the grid when set.
    [[nodiscard]] QScrollBar *scrollPosition() const { return verticalScrollBar(); }
    [[nodiscard]] double extentAfter() const;

    [[nodiscard]] QModelIndex hoveredIndex() const { return m_hovered; }
    // The pointer in viewport coordinates while it is over the grid; otherwise outside every tile.
    [[nodiscard]] QPoint pointerPosition() const { return m_pointer; }

    // Makes the card at `row` current as a key would: with its ring, scrolled into view.
    void setKeyboardCurrent(int row);
    // The row painted with the focus ring, or -1.
    [[nodiscard]] int focusRingRow() const;
    // How many lines of tiles Page Up and Page Down move by.
    [[nodiscard]] int linesPerPage() const;
    static constexpr qreal focusRingWidth = 2;
    // Between the card's edge and the ring's inner edge.
    static constexpr qreal focusRingGap = 2;
    // The ring around a card `card` with corners of `radius`, in `color` (the theme's accent).
    static void paintFocusRing(QPainter &painter, const QRectF &card, qreal radius, const QColor &color);

    [[nodiscard]] QModelIndex indexAt(const QPoint &point) const override;
    [[nodiscard]] QRect visualRect(const QModelIndex &index) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;

Q_SIGNALS:
    void hoveredChanged(const QModelIndex &current, const QModelIndex &previous);
    void tileClicked(const QModelIndex &index, const QPoint &pointInTile);
    void tilePressHeld(const QModelIndex &index, const QPoint &pointInTile);
    // The offset or the content height changed.
    void scrolled();
    void layoutChanged();
    // These rows have come into view, or the model rebuilt them while they were in view: by scrolling, resizing,
    // showing the grid, or a reset, insertion or data change of the model. Every row shown is reported once per
    // such change, before the tiles are painted.
    void tilesShown(int first, int last);
    // The model was reset; the rows no longer stand for the cards they stood for. Comes before the rows shown.
    void tilesReset();

protected:
    [[nodiscard]] QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    void currentChanged(const QModelIndex &current, const QModelIndex &previous) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    [[nodiscard]] int horizontalOffset() const override { return 0; }
    [[nodiscard]] int verticalOffset() const override;
    [[nodiscard]] bool isIndexHidden(const QModelIndex &) const override { return false; }
    void setSelection(const QRect &, QItemSelectionModel::SelectionFlags) override {}
    [[nodiscard]] QRegion visualRegionForSelection(const QItemSelection &) const override { return {}; }

    void updateGeometries() override;
    void rowsInserted(const QModelIndex &parent, int start, int end) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;
    void reset() override;
    void scrollContentsBy(int dx, int dy) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    bool viewportEvent(QEvent *event) override;

private:
    void relayout();
    void setHovered(const QModelIndex &index);
    void setPointer(const QPoint &point);
    // Takes the rows shown now and reports those that were not shown before or lie in [changedFirst, changedLast].
    void refreshShownRows(int changedFirst = std::numeric_limits<int>::max(), int changedLast = -1);
    void restoreCurrent();
    // The keys that move the current card; with a modifier other than the keypad's, a key is none of them.
    [[nodiscard]] static std::optional<CursorAction> cursorActionOf(const QKeyEvent &event);
    void updateTile(const QModelIndex &index);

    ColumnRule m_rule;
    double m_margin = 16;
    double m_spacing = 12;
    double m_bottomMargin = 104;
    GridColumns m_columns;
    QPersistentModelIndex m_hovered;
    QPoint m_pointer{-1, -1};
    QPersistentModelIndex m_pressed;
    QPoint m_pressPoint;
    bool m_pressHeld = false;
    QTimer m_holdTimer;
    OverlayScrollBar *m_overlayBar = nullptr;
    std::pair<int, int> m_shown{0, -1};
    // Whether the current card was chosen by a key (it then shows the ring) rather than by a click.
    bool m_keyboardCurrent = false;
    // The current card as it was before a reset of the model took it.
    QString m_currentId;
    int m_currentRow = -1;
    QMetaObject::Connection m_restoreOnReset;
};

} // namespace quorvel::ui
