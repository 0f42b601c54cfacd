#pragma once

#include "ui/features/settings/transfer/TransferHandlers.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvel {
class ExportImportService;
class ImageExportImportService;
class RecordStore;
class UpdateService;
} // namespace quorvel

namespace quorvel::ui {

// What the footer of the settings dialog can do besides showing the version.
struct SettingsFooterActions
{
    std::function<void()> openUpdateDialog;
    std::function<void()> checkUpdates;
};

// Everything the settings dialog is made from. The transfer context carries the file dialogs, the
// import previews, the notifications and the log; its services, host and dialog are filled in by
// the dialog itself.
struct SettingsDialogInputs
{
    QPointer<QWidget> host;
    std::shared_ptr<ImageExportImportService> imageTransfer;
    std::shared_ptr<RecordStore> settings;
    std::shared_ptr<ExportImportService> phraseTransfer;
    UpdateService *updates = nullptr;
    TransferContext transfer = TransferContext::withDefaults();
    // Opens the update dialog over the given host; unset: the footer offers no update dialog.
    std::function<QCoro::Task<void>(QWidget *host)> updateDialog;
    // Makes the footer; unset: the author footer with the version and the update state.
    std::function<QWidget *(UpdateService *updates, SettingsFooterActions actions)> makeFooter;
};

// Opens the one settings window of the program over `host` and completes when it is closed. Every
// change of a preference is written at once.
[[nodiscard]] QCoro::Task<void> showSettingsDialog(SettingsDialogInputs inputs);

[[nodiscard]] QCoro::Task<void> showSettingsDialog(QWidget *host, std::shared_ptr<ImageExportImportService> imageTransfer,
                                                   std::shared_ptr<RecordStore> settings,
                                                   std::shared_ptr<ExportImportService> phraseTransfer,
                                                   UpdateService *updates);

} // namespace quorvel::ui
