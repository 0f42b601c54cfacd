#pragma once

#include "ui/widgets/LabelChipsPanel.h"

namespace quorvel {
class PhraseEditorState;
} // namespace quorvel

namespace quorvel::ui {

// The phrase editor's tags: the shared chips panel following the editor state's tags and
// selection.
class PhraseTagsPanel final : public LabelChipsPanel
{
    Q_OBJECT

public:
    explicit PhraseTagsPanel(PhraseEditorState *state, QWidget *parent = nullptr);

private:
    void showTags();

    PhraseEditorState *m_state;
};

} // namespace quorvel::ui
