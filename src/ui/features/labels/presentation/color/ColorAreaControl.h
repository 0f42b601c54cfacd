#pragma once

#include <QWidget>

namespace quorvel::ui {

// A part of the free colour area: pressing or dragging with the left button picks the value under
// the pointer, the arrow keys nudge it.
class ColorAreaControl : public QWidget
{
    Q_OBJECT

public:
    explicit ColorAreaControl(QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    virtual void pickAt(const QPointF &position) = 0;
    // One arrow key: dx and dy are -1, 0 or 1 in screen directions (dy = -1 is up).
    virtual void nudge(int dx, int dy) = 0;
};

} // namespace quorvel::ui
