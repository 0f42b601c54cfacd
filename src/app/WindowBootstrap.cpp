#include "app/WindowBootstrap.h"

#include "core/logging/AppLogger.h"
#include "ui/shell/AppWindow.h"

#include <QGuiApplication>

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

void bootstrapDesktopWindow(ui::AppWindow &window)
{
    prepareDesktopWindow(window);
    showDesktopWindow(window);
}

} // namespace quorvel
