/*
 * Opens each of the title bar's dialogs from the services held by reference, and hands the
 * dialog's own coroutine task straight back to the caller, so awaiting that task awaits the
 * dialog.
 */
#include "ui/shell/ShellDialogs.h"

#include "core/bootstrap/AppServices.h"
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"
#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/update/UpdateDialog.h"

namespace quorvel::ui {

QCoro::Task<void> ShellDialogs::openSettings(QWidget *host)
{
    return showSettingsDialog(SettingsDialogInputs(host, m_services));
}

QCoro::Task<void> ShellDialogs::openLabelManager(QWidget *host, HomeViewMode mode)
{
    // The view mode is reduced to a flag here: true for images, false for every other mode.
    return showLabelManagerDialog(host, m_services.images(), mode == HomeViewMode::images, m_services.phrases(),
                                  m_services.settings(), m_services.notifications());
}

QCoro::Task<void> ShellDialogs::openUpdate(QWidget *host)
{
    return showUpdateDialog(host, m_services.updates().get(), m_services.notifications());
}

} // namespace quorvel::ui
