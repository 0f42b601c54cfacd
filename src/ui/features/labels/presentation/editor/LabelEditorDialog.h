#pragma once

#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/labels/presentation/editor/LabelEditorForm.h"

namespace quorvel::ui {

// Opens a tag editor form whose result record is `Result` (a name and a colour), reading the
// recently used colours as the dialog opens.
template <typename Result>
QCoro::Task<std::optional<Result>> showLabelEditorDialog(QWidget *host, LabelEditorSetup setup,
                                                         std::shared_ptr<RecordStore> settings)
{
    setup.recentColors = SettingsReader(*settings).recentColorValues();
    BlurDialogBuilder<Result> builder = [setup = std::move(setup),
                                         settings = std::move(settings)](const BlurDialogCloser<Result> &closer) {
        return new LabelEditorForm(
            setup, settings, [closer](const QString &name, Argb colorValue) { closer.close(Result{name, colorValue}); },
            [closer] { closer.dismiss(); });
    };
    QCoro::Task<std::optional<Result>> dialog = showBlurDialog<Result>(host, std::move(builder));
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
