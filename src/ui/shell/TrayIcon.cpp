/*
 * Builds the tray icon and its two-entry menu, and turns clicks into requests. Both menu entries
 * and icon activation end in showRequested() or quitRequested(); nothing here touches a window.
 * The icon stays hidden until showWhenAvailable() is called.
 */
#include "ui/shell/TrayIcon.h"

#include <QAction>
#include <QIcon>
#include <QMenu>
#include <QSystemTrayIcon>

namespace quorvel::ui {

TrayIcon::TrayIcon(const QIcon &icon, QObject *parent)
    : QObject(parent), m_menu(std::make_unique<QMenu>()), m_icon(std::make_unique<QSystemTrayIcon>(icon))
{
    m_menu->setObjectName(QStringLiteral("trayMenu"));
    m_showAction = m_menu->addAction(QStringLiteral("Показать"));
    m_showAction->setObjectName(QStringLiteral("trayShowAction"));
    m_menu->addSeparator();
    m_quitAction = m_menu->addAction(QStringLiteral("Выход"));
    m_quitAction->setObjectName(QStringLiteral("trayQuitAction"));
    connect(m_showAction, &QAction::triggered, this, &TrayIcon::showRequested);
    connect(m_quitAction, &QAction::triggered, this, &TrayIcon::quitRequested);

    m_icon->setToolTip(QStringLiteral("Quorvel"));
    // QSystemTrayIcon does not take ownership of the menu, so m_menu has to keep it alive.
    m_icon->setContextMenu(m_menu.get());
    connect(m_icon.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        // Other reasons, such as a middle click, are ignored.
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            Q_EMIT showRequested();
    });
}

TrayIcon::~TrayIcon() = default;

bool TrayIcon::showWhenAvailable()
{
    // Asked anew on each call, so a caller may try again after false.
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return false;
    m_icon->show();
    return true;
}

} // namespace quorvel::ui
