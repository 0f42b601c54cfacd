/*
 * Ties the main window to the desktop: its stored place is restored, a beacon named after the
 * store folder listens for later copies, and requests from the tray icon go to the window. The
 * free function is the other end of the beacon, used by a copy that found the stores held. Both
 * ends derive the beacon's name from the store folder, so they must be given the same one.
 */
#include "app/DesktopIntegration.h"

#include "app/RunningCopyWakeUp.h"
#include "app/SingleInstanceBeacon.h"
#include "core/logging/AppLogger.h"
#include "ui/shell/AppIcon.h"
#include "ui/shell/AppWindow.h"
#include "ui/shell/TrayIcon.h"
#include "ui/shell/WindowGeometryMemory.h"

namespace quorvel {

DesktopIntegration::DesktopIntegration(ui::AppWindow &window, std::shared_ptr<RecordStore> settings,
                                       const QString &storeFolder)
    : QObject(&window), m_window(window), m_geometry(new ui::WindowGeometryMemory(window, std::move(settings), this)),
      m_beacon(new SingleInstanceBeacon(this)), m_tray(new ui::TrayIcon(ui::applicationIcon(), this))
{
    m_geometry->restore();

    connect(m_beacon, &SingleInstanceBeacon::showRequested, this, &DesktopIntegration::showWindowForAnotherCopy);
    m_beacon->listen(SingleInstanceBeacon::nameFor(storeFolder));

    connect(m_tray, &ui::TrayIcon::showRequested, &window, &ui::AppWindow::bringToFront);
    // The same way out as the close button: the window closes and the program ends with it.
    connect(m_tray, &ui::TrayIcon::quitRequested, &window, &QWidget::close);
    if (!m_tray->showWhenAvailable())
        AppLogger::info(LogChannel::app, QStringLiteral("system tray not available"));
}

DesktopIntegration::~DesktopIntegration() = default;

void DesktopIntegration::showWindowForAnotherCopy()
{
    AppLogger::info(LogChannel::app, QStringLiteral("another copy asked for the window"));
    m_window.bringToFront();
}

void askRunningCopyToShowItself(QObject &owner, const QString &storeFolder, HandOverRequest request,
                                std::function<void(bool answered)> done)
{
    auto *wakeUp = new RunningCopyWakeUp(&owner);
    // With wakeUp as the context, destroying the owner also drops this handler, and `done` is then
    // not called. deleteLater is needed because wakeUp is still emitting the signal.
    QObject::connect(wakeUp, &RunningCopyWakeUp::finished, wakeUp, [wakeUp, done = std::move(done)](bool answered) {
        wakeUp->deleteLater();
        if (done)
            done(answered);
    });
    // Started after connecting: a socket error during start can finish the request at once.
    wakeUp->start(SingleInstanceBeacon::nameFor(storeFolder), request);
}

} // namespace quorvel
