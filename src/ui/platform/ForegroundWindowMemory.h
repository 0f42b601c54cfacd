#pragma once

#include <QtGlobal>

namespace quorvel::ui {

// Remembers which window of the desktop had the focus before the program took it for a moment (the quick-find
// palette), and gives the focus back to it afterwards. On X11 the question goes to the server without waiting and
// the answer is collected when the focus goes back; on Windows the foreground window is asked directly. Elsewhere
// (Wayland, offscreen) the desktop decides alone and both steps do nothing.
class ForegroundWindowMemory final
{
public:
    ForegroundWindowMemory() = default;
    ~ForegroundWindowMemory();
    ForegroundWindowMemory(const ForegroundWindowMemory &) = delete;
    ForegroundWindowMemory &operator=(const ForegroundWindowMemory &) = delete;

    void remember();
    // Gives the focus back to the remembered window, once; does nothing when none was remembered.
    void restore();

private:
    void forget();

    // The X11 request in flight, or the Windows window handle.
    quintptr m_pending = 0;
    bool m_remembered = false;
};

} // namespace quorvel::ui
