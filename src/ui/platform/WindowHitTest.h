#pragma once

#include <QPoint>

class QWidget;

namespace quorvel::ui {

// What lies under a point of a frameless window, in the terms the system's own frame uses: the values are those of
// the Windows hit-test codes (HTCLIENT, HTCAPTION, HTMAXBUTTON, HTLEFT, ...), so that a native hit test can answer
// with them as they are.
enum class WindowHit : int {
    nowhere = 0,
    client = 1,
    caption = 2,
    maximizeButton = 9,
    left = 10,
    right = 11,
    top = 12,
    topLeft = 13,
    topRight = 14,
    bottom = 15,
    bottomLeft = 16,
    bottomRight = 17,
};

// Decides what a point of a frameless top-level window is: an edge or corner of the grip (WindowGrip), the
// maximise caption button, the drag area of the caption, or the window's own content. The caption's parts say what
// they are by a mark, so that the window needs to know nothing about its title bar; a widget laid over a marked
// part (the search field over the drag area) is content again.
class WindowHitTest
{
public:
    enum class Part { caption, maximizeButton };

    WindowHitTest() = delete;

    static void mark(QWidget &widget, Part part);

    // `point` in the window's logical coordinates.
    [[nodiscard]] static WindowHit at(const QWidget &window, QPoint point);
};

} // namespace quorvel::ui
