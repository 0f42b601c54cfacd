/*
 * Keeps a mostly masked child widget over a frameless window and turns presses on its edges into
 * resizes. An event filter on the window calls followWindow() on resize and state changes, which
 * refits the geometry, mask and visibility. A left press on an edge is offered to the platform
 * first; if that is refused, the press records the held edges, pointer position and window frame,
 * and moves then resize from that record until the left button is released.
 */
#include "ui/platform/WindowResizeFrame.h"

#include "ui/platform/WindowGrip.h"

#include <QChildEvent>
#include <QMouseEvent>
#include <QRegion>
#include <QWindow>

namespace quorvel::ui {

WindowResizeFrame::WindowResizeFrame(QWidget &window) : QWidget(&window), m_window(window)
{
    setObjectName(QStringLiteral("windowResizeFrame"));
    // Only the cursor changes on hover; nothing is painted, so the content shows through.
    setMouseTracking(true);
    setFocusPolicy(Qt::NoFocus);
    window.installEventFilter(this);
    followWindow();
}

Qt::Edges WindowResizeFrame::edgesAt(QPoint windowPoint) const
{
    return WindowGrip::edgesAt(m_window.size(), windowPoint, m_window.windowState());
}

void WindowResizeFrame::followWindow()
{
    // The corner grips whenever any edge does: a maximised or full-screen window has none.
    const bool grips = edgesAt(QPoint(0, 0)) != Qt::Edges();
    // Covering the whole window makes this widget's coordinates equal the window's, so the mouse
    // handlers can pass their positions straight to edgesAt(). The mask then leaves everything but
    // the strips to the content.
    setGeometry(m_window.rect());
    QRegion grip;
    for (const QRect &strip : WindowGrip::strips(m_window.size()))
        grip += strip;
    setMask(grip);
    setVisible(grips);
    raise();
}

bool WindowResizeFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            followWindow();
            break;
        case QEvent::ChildAdded:
            // Content put into the window later must not cover the grip.
            if (static_cast<QChildEvent *>(event)->child() != this)
                raise();
            break;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void WindowResizeFrame::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = edgesAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || edges == Qt::Edges()) {
        QWidget::mousePressEvent(event);
        return;
    }
    event->accept();
    QWindow *handle = m_window.windowHandle();
    // After a successful hand-over the held edges stay empty, so later moves are still treated as
    // hovering.
    if (handle != nullptr && handle->startSystemResize(edges))
        return;
    m_heldEdges = edges;
    m_pressGlobal = event->globalPosition().toPoint();
    m_startFrame = m_window.geometry();
}

void WindowResizeFrame::mouseMoveEvent(QMouseEvent *event)
{
    if (!isResizingByHand()) {
        setCursor(WindowGrip::cursorFor(edgesAt(event->position().toPoint())));
        QWidget::mouseMoveEvent(event);
        return;
    }
    event->accept();
    // Measured from the press in global coordinates: local ones would shift whenever the left or
    // top edge moves. A press at x 100 and a pointer now at 80 give -20, however many moves came
    // between.
    const QPoint delta = event->globalPosition().toPoint() - m_pressGlobal;
    m_window.setGeometry(
        WindowGrip::resized(m_startFrame, m_heldEdges, delta, m_window.minimumSize(), m_window.maximumSize()));
}

void WindowResizeFrame::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isResizingByHand()) {
        m_heldEdges = {};
        event->accept();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

} // namespace quorvel::ui
