#pragma once

#include <QPoint>
#include <QWidget>

namespace quorvel::ui {

// The free stretch of the title bar: dragging it moves the window, a double click asks for the
// window to be maximised or restored. The move is left to the window manager when it offers one,
// so that snapping and moving between screens behave as with a system caption.
class TitleBarDragArea final : public QWidget
{
    Q_OBJECT

public:
    explicit TitleBarDragArea(QWidget *parent = nullptr);

Q_SIGNALS:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    bool m_pressed = false;
    bool m_manualMove = false;
    QPoint m_pressOffset; // pointer position relative to the window's top-left corner
};

} // namespace quorvel::ui
