#pragma once

#include <QRect>
#include <QWidget>

namespace quorvel::ui {

// The grip along the edges of a frameless window (see WindowGrip). Over it the pointer shows the resize cursor of the
// edge or corner it is on; a press hands the resize to the window manager, so that snapping and the limits of the
// desktop apply, and where the platform takes none (no window manager) the window follows the pointer itself, never
// below its minimum size. The frame lies above the window's content, takes the pointer only inside the grip and
// steps aside while the window is maximised or full screen.
class WindowResizeFrame final : public QWidget
{
    Q_OBJECT

public:
    // Made a child of `window`, which must be a top-level widget.
    explicit WindowResizeFrame(QWidget &window);

    // The edges a point of the window (in its own coordinates) grips now.
    [[nodiscard]] Qt::Edges edgesAt(QPoint windowPoint) const;
    // Whether a resize follows the pointer here instead of the window manager.
    [[nodiscard]] bool isResizingByHand() const { return m_heldEdges != Qt::Edges(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void followWindow();

    QWidget &m_window;
    Qt::Edges m_heldEdges;
    QPoint m_pressGlobal;
    QRect m_startFrame;
};

} // namespace quorvel::ui
