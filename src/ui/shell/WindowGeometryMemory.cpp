/*
 * Carries the window's placement between the live window and the settings store. An event filter
 * on the window turns moves, resizes and state changes into one delayed save(), while a close
 * saves at once. In the other direction, restore() reads the stored value through remembered(),
 * fits it to the connected screens and then applies it. Both directions do nothing while the store
 * is closed or once the window is gone.
 */
#include "ui/shell/WindowGeometryMemory.h"

#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsWriter.h"
#include "core/storage/RecordStore.h"
#include "ui/platform/WindowMaximizer.h"
#include "ui/shell/WindowPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace quorvel::ui {

WindowGeometryMemory::WindowGeometryMemory(QWidget &window, std::shared_ptr<RecordStore> settings, QObject *parent)
    : QObject(parent), m_window(&window), m_settings(std::move(settings))
{
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(saveDelayMs);
    connect(&m_saveTimer, &QTimer::timeout, this, &WindowGeometryMemory::save);
    window.installEventFilter(this);
}

std::optional<WindowPlacement> WindowGeometryMemory::remembered() const
{
    if (!m_settings->isOpen())
        return std::nullopt;
    const auto stored = m_settings->get(settings::windowGeometryKey());
    return stored ? WindowPlacement::fromValue(*stored) : std::nullopt;
}

// The window must still exist, as it is dereferenced here without a test; save() checks it first.
WindowPlacement WindowGeometryMemory::current() const
{
    // The normal frame is the one a maximised or minimised window returns to.
    return WindowPlacement{WindowMaximizer::normalFrameOf(*m_window), m_window->isMaximized()};
}

void WindowGeometryMemory::restore()
{
    const auto placement = remembered();
    if (!placement || m_window == nullptr)
        return;
    QList<QRect> screens;
    for (const QScreen *screen : QGuiApplication::screens())
        screens.append(screen->availableGeometry());
    // Used when the remembered place is off every screen: the window's own screen first, then the
    // primary one.
    const QScreen *fallback = m_window->screen() != nullptr ? m_window->screen() : QGuiApplication::primaryScreen();
    if (fallback == nullptr)
        return;
    m_window->setGeometry(placement->placeOn(screens, fallback->availableGeometry(), m_window->minimumSize()));
    // Maximising comes after setGeometry() so that the window has the remembered frame to return
    // to.
    if (placement->maximized)
        WindowMaximizer::of(*m_window).maximize();
}

void WindowGeometryMemory::save()
{
    // Drops a pending delayed write, since this call already covers it.
    m_saveTimer.stop();
    if (m_window == nullptr || !m_settings->isOpen())
        return;
    const WindowPlacement placement = current();
    if (!placement.normalGeometry.isValid())
        return;
    // A failed write costs only the remembered place, so it is logged and does not escape into
    // event handling.
    try {
        SettingsWriter(*m_settings).updateSetting(settings::windowGeometryKey(), placement.toValue());
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::app, QStringLiteral("window geometry not saved"), error);
    }
}

bool WindowGeometryMemory::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            // Starting a running timer restarts it: moves at 0, 300 and 600 ms give one save at
            // 1400 ms.
            m_saveTimer.start();
            break;
        case QEvent::Close:
            save();
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvel::ui
