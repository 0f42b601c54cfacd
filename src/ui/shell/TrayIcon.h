#pragma once

#include <QObject>
#include <memory>

class QAction;
class QIcon;
class QMenu;
class QSystemTrayIcon;

namespace quorvel::ui {

// The program's icon in the system tray while it runs, with "Показать" and "Выход". A click on
// the icon shows the window as well. It only asks: the window decides what showing and quitting
// mean, and closing the window still ends the program.
class TrayIcon final : public QObject
{
    Q_OBJECT

public:
    explicit TrayIcon(const QIcon &icon, QObject *parent = nullptr);
    ~TrayIcon() override;

    // Puts the icon into the tray when the desktop has one; returns whether it did.
    bool showWhenAvailable();

    [[nodiscard]] QMenu *menu() const { return m_menu.get(); }
    [[nodiscard]] QAction *showAction() const { return m_showAction; }
    [[nodiscard]] QAction *quitAction() const { return m_quitAction; }

Q_SIGNALS:
    void showRequested();
    void quitRequested();

private:
    // The menu outlives the icon that refers to it.
    std::unique_ptr<QMenu> m_menu;
    std::unique_ptr<QSystemTrayIcon> m_icon;
    QAction *m_showAction;
    QAction *m_quitAction;
};

} // namespace quorvel::ui
