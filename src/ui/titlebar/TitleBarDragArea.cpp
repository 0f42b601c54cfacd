/*
 * Turns a left-button drag on an empty widget into a move of its top-level window. A press records
 * where the pointer sits relative to the window, and the first move asks the platform to take
 * over. If it declines, this and later moves reposition the window by hand until the release.
 */
#include "ui/titlebar/TitleBarDragArea.h"

#include <QMouseEvent>
#include <QWindow>

namespace quorvel::ui {

TitleBarDragArea::TitleBarDragArea(QWidget *parent) : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void TitleBarDragArea::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = true;
    m_manualMove = false;
    // Keeps the grabbed point under the pointer: pressed at (500, 20) with the frame at (400, 10),
    // the offset is (100, 10), and a pointer at (600, 50) puts the window at (500, 40).
    m_pressOffset = event->globalPosition().toPoint() - window()->frameGeometry().topLeft();
    event->accept();
}

void TitleBarDragArea::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed || !(event->buttons() & Qt::LeftButton)) {
        QWidget::mouseMoveEvent(event);
        return;
    }
    QWidget *top = window();
    if (!m_manualMove) {
        QWindow *handle = top->windowHandle();
        if (handle != nullptr && handle->startSystemMove()) {
            // The window manager owns the pointer until the button is released.
            m_pressed = false;
            return;
        }
        // Remembered so that the system move is not asked for again on each step of this drag.
        m_manualMove = true;
    }
    if (!top->isMaximized() && !top->isFullScreen()) {
        top->move(event->globalPosition().toPoint() - m_pressOffset);
    }
    event->accept();
}

void TitleBarDragArea::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    m_manualMove = false;
    QWidget::mouseReleaseEvent(event);
}

void TitleBarDragArea::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        // Moves made while the button is still held after the double click must not drag the
        // window.
        m_pressed = false;
        Q_EMIT doubleClicked();
        event->accept();
        return;
    }
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace quorvel::ui
