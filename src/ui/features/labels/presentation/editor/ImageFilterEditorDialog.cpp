/*
 * Fills a label editor setup from an optional image filter and awaits the shared dialog, starting
 * with an empty name and the default colour when there is no filter.
 */
#include "ui/features/labels/presentation/editor/ImageFilterEditorDialog.h"

#include "core/features/labels/domain/DuplicateLabelName.h"
#include "core/theme/TagColors.h"
#include "ui/features/labels/presentation/editor/LabelEditorDialog.h"

namespace quorvel::ui {

QCoro::Task<std::optional<ImageFilterEditorResult>>
showImageFilterEditorDialog(QWidget *host, QList<ImageFilter> existing, std::shared_ptr<RecordStore> settings,
                            SnackBarCenter &notices, std::optional<ImageFilter> filter)
{
    LabelEditorSetup setup;
    setup.editing = filter.has_value();
    setup.name = filter ? filter->name() : QString();
    setup.colorValue = filter ? filter->colorValue() : defaultNewTagColor;
    // The edited filter is itself among the existing ones, so its id is left out of the check;
    // otherwise saving it under its unchanged name would count as a duplicate.
    const std::optional<QString> excludedId = filter ? std::optional<QString>(filter->id()) : std::nullopt;
    setup.isDuplicate = [existing = std::move(existing), excludedId](const QString &name) {
        return hasDuplicateName(name, existing, excludedId);
    };
    QCoro::Task<std::optional<ImageFilterEditorResult>> dialog =
        showLabelEditorDialog<ImageFilterEditorResult>(host, std::move(setup), std::move(settings), notices);
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
