/*
 * Works out which edges a pointer position grips, which cursor shows them, and what frame a drag
 * leads to. It keeps no state: a drag is computed from the starting frame and the whole movement
 * since, so clamping at a size limit does not add up from step to step.
 */
#include "ui/platform/WindowGrip.h"

#include <QList>
#include <algorithm>

namespace quorvel::ui {

Qt::Edges WindowGrip::edgesAt(QSize size, QPoint point, Qt::WindowStates states, int grip, int corner)
{
    if (states.testAnyFlags(Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return {};
    if (grip <= 0 || !QRect(QPoint(), size).contains(point))
        return {};
    const int x = point.x();
    const int y = point.y();
    const int w = size.width();
    const int h = size.height();
    // In a window narrower than two strips the nearer edge wins.
    const auto nearStart = [](int position, int length, int reach) {
        // With length 8 and reach 6, position 3 counts as the start (3 < 4) and position 4 as the
        // end. The middle pixel of an odd length goes to the end.
        return position < reach && position < length - 1 - position;
    };
    const auto nearEnd = [](int position, int length, int reach) {
        return position >= length - reach && position >= length - 1 - position;
    };
    Qt::Edges edges;
    if (nearStart(x, w, grip))
        edges |= Qt::LeftEdge;
    else if (nearEnd(x, w, grip))
        edges |= Qt::RightEdge;
    if (nearStart(y, h, grip))
        edges |= Qt::TopEdge;
    else if (nearEnd(y, h, grip))
        edges |= Qt::BottomEdge;
    // A single edge becomes a corner within the longer reach. With grip 6 and corner 16, the point
    // (10, 3) first gives only the top edge, then 10 < 16 adds the left one.
    if (edges == Qt::LeftEdge || edges == Qt::RightEdge) {
        if (nearStart(y, h, corner))
            edges |= Qt::TopEdge;
        else if (nearEnd(y, h, corner))
            edges |= Qt::BottomEdge;
    } else if (edges == Qt::TopEdge || edges == Qt::BottomEdge) {
        if (nearStart(x, w, corner))
            edges |= Qt::LeftEdge;
        else if (nearEnd(x, w, corner))
            edges |= Qt::RightEdge;
    }
    return edges;
}

QList<QRect> WindowGrip::strips(QSize size, int grip)
{
    if (grip <= 0 || size.isEmpty())
        return {};
    const int w = size.width();
    const int h = size.height();
    // The strips overlap at the corners. The corner reach needs no area of its own, since it only
    // adds an edge to a point already in a strip.
    return {QRect(0, 0, w, grip), QRect(0, h - grip, w, grip), QRect(0, 0, grip, h), QRect(w - grip, 0, grip, h)};
}

QRect WindowGrip::resized(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum, QSize maximum)
{
    const QSize low = minimum.expandedTo(QSize(1, 1));
    // std::clamp needs its lower bound not above the upper, so the minimum wins over a smaller
    // maximum.
    const QSize high = maximum.expandedTo(low);
    QRect frame = start;
    if (edges.testFlag(Qt::LeftEdge)) {
        const int width = std::clamp(start.width() - delta.x(), low.width(), high.width());
        // The position follows from the clamped width, which keeps the right edge still. From left
        // 100 and width 300, right() is 399; moving by 50 gives width 250 and left 150, but with a
        // minimum of 280 left stops at 120.
        frame.setLeft(start.right() + 1 - width);
    } else if (edges.testFlag(Qt::RightEdge)) {
        frame.setWidth(std::clamp(start.width() + delta.x(), low.width(), high.width()));
    }
    if (edges.testFlag(Qt::TopEdge)) {
        const int height = std::clamp(start.height() - delta.y(), low.height(), high.height());
        frame.setTop(start.bottom() + 1 - height);
    } else if (edges.testFlag(Qt::BottomEdge)) {
        frame.setHeight(std::clamp(start.height() + delta.y(), low.height(), high.height()));
    }
    return frame;
}

Qt::CursorShape WindowGrip::cursorFor(Qt::Edges edges)
{
    const bool horizontal = edges.testAnyFlags(Qt::LeftEdge | Qt::RightEdge);
    const bool vertical = edges.testAnyFlags(Qt::TopEdge | Qt::BottomEdge);
    if (horizontal && vertical) {
        // Top-left and bottom-right share the falling diagonal.
        const bool falling = edges.testFlag(Qt::LeftEdge) == edges.testFlag(Qt::TopEdge);
        return falling ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor;
    }
    if (horizontal)
        return Qt::SizeHorCursor;
    if (vertical)
        return Qt::SizeVerCursor;
    return Qt::ArrowCursor;
}

} // namespace quorvel::ui
