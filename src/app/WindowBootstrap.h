#pragma once

namespace quorvel {

namespace ui {
class AppWindow;
}

// Prepares the frameless window and shows it: centred, at least 700 x 480, focused.
// A platform without a window manager (offscreen, minimal) gets one warning and the window as it is.
void bootstrapDesktopWindow(ui::AppWindow &window);

} // namespace quorvel
