/*
 * Ties the shared chips panel to the editor state, which owns the tags and the selection. A
 * toggled chip is reported to the state, and the selection is read back from there when it signals
 * a change.
 */
#include "ui/features/phrases/presentation/editor/PhraseTagsPanel.h"

#include "core/features/phrases/editor/PhraseEditorState.h"

namespace quorvel::ui {

PhraseTagsPanel::PhraseTagsPanel(PhraseEditorState *state, QWidget *parent)
    : LabelChipsPanel(QStringLiteral("phrase"), parent), m_state(state)
{
    connect(state, &PhraseEditorState::tagsChanged, this, &PhraseTagsPanel::showTags);
    connect(state, &PhraseEditorState::selectionChanged, this,
            [this] { setSelectedIds(m_state->selectedTagIds()); });
    connect(this, &LabelChipsPanel::selectionToggled, state, &PhraseEditorState::setTagSelected);
    showTags();
}

// Rebuilds the whole list of choices from the state, in the state's order, and hands over the
// current selection with it, so a changed tag list and its selection are updated together.
void PhraseTagsPanel::showTags()
{
    QList<Choice> choices;
    for (const Tag &tag : m_state->tags()) {
        choices.append({tag.id(), tag.name(), tag.colorValue()});
    }
    setSelectedIds(m_state->selectedTagIds());
    setChoices(choices);
}

} // namespace quorvel::ui
