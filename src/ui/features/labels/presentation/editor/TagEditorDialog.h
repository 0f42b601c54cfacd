#pragma once

#include "core/features/labels/domain/TagEditorResult.h"
#include "core/features/phrases/domain/Tag.h"

#include <QCoro/QCoroTask>
#include <QList>

#include <memory>
#include <optional>

class QWidget;

namespace quorvel {
class RecordStore;
class SnackBarCenter;
} // namespace quorvel

namespace quorvel::ui {

// Opens the editor of a phrase tag over `host`: `tag` is edited, or a new tag is made when absent.
// Yields the trimmed name and the colour, or nothing when cancelled. Stores nothing but the
// recently used colours in `settings`, and says through `notices` when that fails. A name that one of `existing`
// already carries (case and surrounding spaces ignored; the edited tag itself aside) cannot be saved: two tags of one
// name could not be told apart in a chip row.
[[nodiscard]] QCoro::Task<std::optional<TagEditorResult>>
showTagEditorDialog(QWidget *host, std::shared_ptr<RecordStore> settings, SnackBarCenter &notices,
                    QList<Tag> existing, std::optional<Tag> tag = {});

} // namespace quorvel::ui
