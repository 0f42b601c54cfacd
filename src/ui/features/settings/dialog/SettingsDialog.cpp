#include "ui/features/settings/dialog/SettingsDialog.h"

#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/settings/dialog/SettingsDialogView.h"

namespace quorvel::ui {

QCoro::Task<void> showSettingsDialog(SettingsDialogInputs inputs)
{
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

QCoro::Task<void> showSettingsDialog(QWidget *host, std::shared_ptr<ImageExportImportService> imageTransfer,
                                     std::shared_ptr<RecordStore> settings,
                                     std::shared_ptr<ExportImportService> phraseTransfer, UpdateService *updates)
{
    SettingsDialogInputs inputs;
    inputs.host = host;
    inputs.imageTransfer = std::move(imageTransfer);
    inputs.settings = std::move(settings);
    inputs.phraseTransfer = std::move(phraseTransfer);
    inputs.updates = updates;
    return showSettingsDialog(std::move(inputs));
}

} // namespace quorvel::ui
