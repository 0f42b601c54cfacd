#pragma once

class QWidget;

namespace quorvel::ui {

// Hands the frame of a frameless top-level window to the system where the system can take it. On Windows the window
// keeps the styles of a captioned, sizeable window (so that the taskbar animates minimising and restoring it, and
// snapping works) while its non-client area is taken away, and the system's hit test is answered from
// WindowHitTest: the edges resize, the maximise button offers the snap layouts, the drag area moves the window.
// Elsewhere nothing is installed and the window draws its own grip (WindowResizeFrame).
class NativeWindowFrame
{
public:
    NativeWindowFrame() = delete;

    // False where the system takes no part; the frame then stays the window's own business. Owned by `window`.
    static bool install(QWidget &window);
};

} // namespace quorvel::ui
