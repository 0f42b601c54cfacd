/*
 * Prepares, shows and places the program's window in separate steps, so that content can be added
 * between preparing and showing. Platforms without a window manager skip the preparation and the
 * activation, but the window is still shown.
 */
#include "app/WindowBootstrap.h"

#include "core/logging/AppLogger.h"
#include "ui/shell/AppWindow.h"

#include <QGuiApplication>
#include <QScreen>

namespace quorvel {

namespace {

bool platformHasWindowManager()
{
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

} // namespace

void prepareDesktopWindow(ui::AppWindow &window)
{
    AppLogger::info(LogChannel::app, QStringLiteral("initialize window manager"));
    if (!platformHasWindowManager()) {
        AppLogger::warn(LogChannel::app, QStringLiteral("window manager plugin not registered"));
        return;
    }
    window.prepareForFirstShow();
    window.setMinimumSize(ui::AppWindow::minimumWidth, ui::AppWindow::minimumHeight);
}

void showDesktopWindow(ui::AppWindow &window)
{
    window.show();
    if (platformHasWindowManager()) {
        window.activateWindow();
    }
}

void fitDesktopWindow(ui::AppWindow &window, QSize size)
{
    // The program's minimum is for its own screens; the notice is as small as its content.
    window.setMinimumSize(size);
    // resize() cannot go below the minimum size, which is why the minimum is lowered first.
    window.resize(size);
    // With no screen at all the window keeps its position.
    if (const QScreen *screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size);
        // On an available area of 1920 x 1040 at the origin, a 400 x 200 window lands at (760,
        // 420).
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

void bootstrapDesktopWindow(ui::AppWindow &window)
{
    prepareDesktopWindow(window);
    showDesktopWindow(window);
}

} // namespace quorvel
