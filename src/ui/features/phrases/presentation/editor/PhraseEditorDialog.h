#pragma once

#include "core/common/Clock.h"
#include "core/features/phrases/domain/PhraseEditorResult.h"
#include "ui/features/phrases/presentation/editor/PhraseEditorRequest.h"

#include <QCoro/QCoroTask>
#include <memory>
#include <optional>

class QWidget;

namespace quorvel::ui {

// Opens the phrase editor over `host`: a new phrase without `request.meta`, a stored one with it.
// Yields the trimmed text and the chosen tags on "Сохранить", nothing when the user cancels or
// closes the dialog.
QCoro::Task<std::optional<PhraseEditorResult>> showPhraseEditorDialog(QWidget *host, PhraseEditorRequest request);

// The same with the clock the editor reads "now" from.
QCoro::Task<std::optional<PhraseEditorResult>> showPhraseEditorDialog(QWidget *host, PhraseEditorRequest request,
                                                                      std::shared_ptr<const Clock> clock);

} // namespace quorvel::ui
