#pragma once

#include "ui/features/settings/transfer/TransferHandlers.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace quorvel {
class AppServices;
} // namespace quorvel

namespace quorvel::ui {

// Everything the settings dialog is made from: the program's services and the transfer context, which carries the
// file dialogs, the import previews, the notifications and the log (the program's own unless a test replaces it);
// its services, host and dialog are filled in by the dialog itself.
struct SettingsDialogInputs
{
    // The dialog opens over `host`; `services` outlives it.
    SettingsDialogInputs(QWidget *host, AppServices &services);

    QPointer<QWidget> host;
    AppServices &services;
    TransferContext transfer;
};

// Opens the one settings window of the program over `host` and completes when it is closed. Every
// change of a preference is written at once.
[[nodiscard]] QCoro::Task<void> showSettingsDialog(SettingsDialogInputs inputs);

} // namespace quorvel::ui
