#pragma once

#include "ui/widgets/EditorHeader.h"

namespace quorvel::ui {

// The top of the phrase editor: a note with a plus or with a pencil, the title, a line on what
// to do, and the close button.
class PhraseEditorHeader final : public EditorHeader
{
    Q_OBJECT

public:
    PhraseEditorHeader(const QString &title, bool editMode, QWidget *parent = nullptr);
};

} // namespace quorvel::ui
