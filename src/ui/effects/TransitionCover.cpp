/*
 * Keeps an opaque child stretched over its parent by watching the parent's resize events, and
 * leaves all drawing to the function given at construction.
 */
#include "ui/effects/TransitionCover.h"

#include <QEvent>
#include <QPainter>

namespace quorvel::ui {

TransitionCover::TransitionCover(QWidget *parent, PaintFunction paint) : QWidget(parent), m_paint(std::move(paint))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Qt does not clear the background under this attribute, so m_paint has to fill the whole
    // rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(parent->rect());
    parent->installEventFilter(this);
}

void TransitionCover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    m_paint(painter);
}

bool TransitionCover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace quorvel::ui
