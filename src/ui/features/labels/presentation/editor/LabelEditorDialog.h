#pragma once

#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "ui/dialogs/DiscardChangesGuard.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"

namespace quorvel::ui {

// Opens a tag editor form whose result record is `Result` (a name and a colour), reading the
// recently used colours as the dialog opens; a failed write of them is said through `notices`.
template <typename Result>
QCoro::Task<std::optional<Result>> showLabelEditorDialog(QWidget *host, LabelEditorSetup setup,
                                                         std::shared_ptr<RecordStore> settings, SnackBarCenter &notices)
{
    setup.recentColors = SettingsReader(*settings).recentColorValues();
    BlurDialogBuilder<Result> builder = [host, &notices, setup = std::move(setup),
                                         settings = std::move(settings)](const BlurDialogCloser<Result> &closer) {
        auto *form = new LabelEditorForm(
            setup, settings, notices,
            [closer](const QString &name, Argb colorValue) { closer.close(Result{name, colorValue}); },
            [closer] { closer.dismiss(); });
        DiscardChangesGuard::install(closer.dialog(), host, [form] { return form->hasUnsavedChanges(); });
        return form;
    };
    QCoro::Task<std::optional<Result>> dialog = showBlurDialog<Result>(host, std::move(builder));
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
