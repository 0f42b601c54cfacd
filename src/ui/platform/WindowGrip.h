#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <Qt>

namespace quorvel::ui {

// Where a frameless window can be taken by its edges: a thin strip inside each edge, and at the corners a longer
// stretch of each strip that takes both edges, so that a corner is easy to hit. Pure geometry in window coordinates,
// shared by the toolkit's pointer handling and by a native hit test.
struct WindowGrip
{
    // How far inside the window's edge the pointer grips it.
    static constexpr int width = 6;
    // How far along an edge from a corner the strip takes the corner.
    static constexpr int cornerReach = 16;

    // The edges a point of a window of `size` grips: none outside the window, away from its edges, and whenever
    // the window is maximised, full screen or minimised, since such a window has no edge to drag.
    [[nodiscard]] static Qt::Edges edgesAt(QSize size, QPoint point, Qt::WindowStates states, int grip = width,
                                           int corner = cornerReach);

    // The strips in which edgesAt() can answer anything but none, as rectangles of a window of `size`.
    [[nodiscard]] static QList<QRect> strips(QSize size, int grip = width);

    // The frame after the pointer has moved by `delta` while holding `edges` of a window that stood at `start`:
    // the held edges follow the pointer, the opposite ones stay, and the size stays within `minimum`..`maximum`.
    [[nodiscard]] static QRect resized(const QRect &start, Qt::Edges edges, QPoint delta, QSize minimum, QSize maximum);

    [[nodiscard]] static Qt::CursorShape cursorFor(Qt::Edges edges);
};

} // namespace quorvel::ui
