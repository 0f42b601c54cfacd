#pragma once

#include "core/features/phrases/domain/PhraseEditorMeta.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "core/features/phrases/domain/Tag.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace quorvel::ui {

// Creates a tag from inside an editor (the caller opens the tag editor and stores the result); nothing when the
// user cancels.
using CreateTagAction = std::function<QCoro::Task<std::optional<Tag>>()>;

// Everything the phrase editor opens with. The editor works on copies and stores nothing itself.
struct PhraseEditorRequest
{
    QList<Tag> availableTags;
    CreateTagAction onCreateTag;
    QStringList initialTagIds;
    QString title;
    QString initialText;
    // Present for a stored phrase; selects the edit mode with its statistics.
    std::optional<PhraseEditorMeta> meta;
    // Resets the phrase's counters in the store and answers whether they were reset (a failure has been said to the
    // user by then); unset disables the reset.
    std::function<QCoro::Task<bool>()> onResetTotalUsage;
    // What the user had entered when saving it failed: the editor shows it again in place of the initial text and
    // tags, which stay what "unchanged" is measured against.
    std::optional<PhraseEditorResult> draft;
};

} // namespace quorvel::ui
