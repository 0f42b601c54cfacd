/*
 * Translates mouse and arrow key input into two calls, pickAt and nudge, which subclasses
 * implement. Keys other than the arrows go on to QWidget.
 */
#include "ui/features/labels/presentation/color/ColorAreaControl.h"

#include <QKeyEvent>
#include <QMouseEvent>

namespace quorvel::ui {

ColorAreaControl::ColorAreaControl(QWidget *parent) : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void ColorAreaControl::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        pickAt(event->position());
    }
}

void ColorAreaControl::mouseMoveEvent(QMouseEvent *event)
{
    // A move event is caused by no single button, so the set of held buttons is tested; this keeps
    // the value following a left-button drag.
    if (event->buttons() & Qt::LeftButton) {
        pickAt(event->position());
    }
}

void ColorAreaControl::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Left:
        nudge(-1, 0);
        break;
    case Qt::Key_Right:
        nudge(1, 0);
        break;
    case Qt::Key_Up:
        nudge(0, -1);
        break;
    case Qt::Key_Down:
        nudge(0, 1);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

} // namespace quorvel::ui
