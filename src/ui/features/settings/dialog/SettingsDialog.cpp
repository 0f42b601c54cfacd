/*
 * Puts the settings view into a blurred dialog and waits until it closes; the view's close
 * callback dismisses the dialog, and the result is dropped.
 */
#include "ui/features/settings/dialog/SettingsDialog.h"

#include "core/bootstrap/AppServices.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/settings/dialog/SettingsDialogView.h"

namespace quorvel::ui {

SettingsDialogInputs::SettingsDialogInputs(QWidget *host, AppServices &services)
    : host(host), services(services), transfer(TransferContext::standard(services.notifications()))
{
}

QCoro::Task<void> showSettingsDialog(SettingsDialogInputs inputs)
{
    // Read before `inputs` is moved into the builder. If the host is already gone, the task
    // completes without opening anything.
    QWidget *host = inputs.host;
    if (host == nullptr) {
        co_return;
    }
    BlurDialogBuilder<bool> builder = [inputs = std::move(inputs)](const BlurDialogCloser<bool> &closer) {
        return new SettingsDialogView(inputs, [closer] { closer.dismiss(); });
    };
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(host, std::move(builder), QStringLiteral("Настройки"));
    co_await std::move(dialog);
}

} // namespace quorvel::ui
