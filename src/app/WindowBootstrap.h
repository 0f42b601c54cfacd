#pragma once

#include <QSize>

namespace quorvel {

namespace ui {
class AppWindow;
}

// Prepares the frameless window: centred, at least 700 x 480. A platform without a window manager (offscreen,
// minimal) gets one warning and the window as it is.
void prepareDesktopWindow(ui::AppWindow &window);
// Shows the prepared window, focused. Content put in before this is laid out once, for the first frame, instead of
// on every addition to a window already on screen.
void showDesktopWindow(ui::AppWindow &window);
// Both, for a window whose content follows.
void bootstrapDesktopWindow(ui::AppWindow &window);
// Gives the window `size` instead of the program's size, centred: for a failure screen, which is a notice
// rather than a place to work.
void fitDesktopWindow(ui::AppWindow &window, QSize size);

} // namespace quorvel
