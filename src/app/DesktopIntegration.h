#pragma once

#include "app/SingleInstanceBeacon.h"

#include <QObject>
#include <functional>
#include <memory>

namespace quorvel {

class RecordStore;
class SingleInstanceBeacon;

namespace ui {
class AppWindow;
class TrayIcon;
class WindowGeometryMemory;
} // namespace ui

// What makes the running program feel at home on the desktop beyond its window: the window comes
// back where it was, a second copy started on the same data folder brings it to the front, and an
// icon in the tray offers "Показать" and "Выход". Lives as a child of the window.
class DesktopIntegration final : public QObject
{
    Q_OBJECT

public:
    DesktopIntegration(ui::AppWindow &window, std::shared_ptr<RecordStore> settings, const QString &storeFolder);
    ~DesktopIntegration() override;

    [[nodiscard]] ui::WindowGeometryMemory &geometryMemory() const { return *m_geometry; }
    [[nodiscard]] SingleInstanceBeacon &beacon() const { return *m_beacon; }
    [[nodiscard]] ui::TrayIcon &trayIcon() const { return *m_tray; }

private:
    void showWindowForAnotherCopy();

    ui::AppWindow &m_window;
    ui::WindowGeometryMemory *m_geometry;
    SingleInstanceBeacon *m_beacon;
    ui::TrayIcon *m_tray;
};

// Called by a copy that found the stores locked: asks the copy holding them, without waiting, to
// bring its window to the front (or to open quick find), then tells `done` whether it answered. The
// request lives as a child of `owner`.
void askRunningCopyToShowItself(QObject &owner, const QString &storeFolder, HandOverRequest request,
                                std::function<void(bool answered)> done);

} // namespace quorvel
