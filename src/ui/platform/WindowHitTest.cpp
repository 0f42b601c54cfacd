#include "ui/platform/WindowHitTest.h"

#include "ui/platform/WindowGrip.h"

#include <QVariant>
#include <QWidget>

namespace quorvel::ui {

namespace {

const char *const partProperty = "quorvelWindowPart";

WindowHit hitOfEdges(Qt::Edges edges)
{
    const bool left = edges.testFlag(Qt::LeftEdge);
    const bool right = edges.testFlag(Qt::RightEdge);
    if (edges.testFlag(Qt::TopEdge))
        return left ? WindowHit::topLeft : right ? WindowHit::topRight : WindowHit::top;
    if (edges.testFlag(Qt::BottomEdge))
        return left ? WindowHit::bottomLeft : right ? WindowHit::bottomRight : WindowHit::bottom;
    return left ? WindowHit::left : WindowHit::right;
}

} // namespace

void WindowHitTest::mark(QWidget &widget, Part part)
{
    widget.setProperty(partProperty, static_cast<int>(part) + 1);
}

WindowHit WindowHitTest::at(const QWidget &window, QPoint point)
{
    if (!window.rect().contains(point))
        return WindowHit::nowhere;
    // The grip lies above everything, the caption buttons included, as the system's frame does.
    if (const Qt::Edges edges = WindowGrip::edgesAt(window.size(), point, window.windowState()); edges != Qt::Edges())
        return hitOfEdges(edges);
    // Only the marked widget itself: whatever lies on it or inside it takes its own clicks.
    if (const QWidget *widget = window.childAt(point); widget != nullptr) {
        switch (widget->property(partProperty).toInt()) {
        case static_cast<int>(Part::caption) + 1:
            return WindowHit::caption;
        case static_cast<int>(Part::maximizeButton) + 1:
            return WindowHit::maximizeButton;
        default:
            break;
        }
    }
    return WindowHit::client;
}

} // namespace quorvel::ui
