#include "ui/features/labels/presentation/editor/TagEditorDialog.h"

#include "core/theme/TagColors.h"
#include "ui/features/labels/presentation/editor/LabelEditorDialog.h"

namespace quorvel::ui {

QCoro::Task<std::optional<TagEditorResult>> showTagEditorDialog(QWidget *host, std::shared_ptr<RecordStore> settings,
                                                                SnackBarCenter &notices, std::optional<Tag> tag)
{
    LabelEditorSetup setup;
    setup.editing = tag.has_value();
    setup.name = tag ? tag->name() : QString();
    setup.colorValue = tag ? tag->colorValue() : defaultNewTagColor;
    QCoro::Task<std::optional<TagEditorResult>> dialog =
        showLabelEditorDialog<TagEditorResult>(host, std::move(setup), std::move(settings), notices);
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
