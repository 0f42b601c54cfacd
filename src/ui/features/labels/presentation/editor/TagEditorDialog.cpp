/*
 * Prepares the shared label editor for phrase tags and awaits its answer. The setup takes name and
 * colour from the given tag, or an empty name and the default colour for a new one, and carries a
 * duplicate check that owns its list of tags.
 */
#include "ui/features/labels/presentation/editor/TagEditorDialog.h"

#include "core/features/labels/domain/DuplicateLabelName.h"
#include "core/theme/TagColors.h"
#include "ui/features/labels/presentation/editor/LabelEditorDialog.h"

namespace quorvel::ui {

QCoro::Task<std::optional<TagEditorResult>> showTagEditorDialog(QWidget *host, std::shared_ptr<RecordStore> settings,
                                                                SnackBarCenter &notices, QList<Tag> existing,
                                                                std::optional<Tag> tag)
{
    LabelEditorSetup setup;
    setup.editing = tag.has_value();
    setup.name = tag ? tag->name() : QString();
    setup.colorValue = tag ? tag->colorValue() : defaultNewTagColor;
    // The edited tag is left out of the check by id; otherwise its own unchanged name would count
    // as taken and block saving.
    const std::optional<QString> excludedId = tag ? std::optional<QString>(tag->id()) : std::nullopt;
    setup.isDuplicate = [existing = std::move(existing), excludedId](const QString &name) {
        return hasDuplicateName(name, existing, excludedId);
    };
    QCoro::Task<std::optional<TagEditorResult>> dialog =
        showLabelEditorDialog<TagEditorResult>(host, std::move(setup), std::move(settings), notices);
    co_return co_await std::move(dialog);
}

} // namespace quorvel::ui
