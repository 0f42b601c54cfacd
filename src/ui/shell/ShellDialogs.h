#pragma once

#include "ui/titlebar/TitleBarActions.h"

namespace quorvel {
class AppServices;
}

namespace quorvel::ui {

// The program's own dialogs behind the title bar's buttons: the settings, the tag manager and the update dialog.
class ShellDialogs final : public TitleBarDialogs
{
public:
    // `services` outlives the dialogs.
    explicit ShellDialogs(AppServices &services) : m_services(services) {}

    QCoro::Task<void> openSettings(QWidget *host) override;
    QCoro::Task<void> openLabelManager(QWidget *host, HomeViewMode mode) override;
    QCoro::Task<void> openUpdate(QWidget *host) override;

private:
    AppServices &m_services;
};

} // namespace quorvel::ui
