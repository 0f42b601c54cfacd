#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel {
class PhraseEditorState;
}

namespace quorvel::ui {

// The facts about a stored phrase beside its tags: the length of the text, when it was created
// and last changed, and the buttons for its copy history and for resetting its statistics.
class PhraseMetaSection final : public QWidget
{
    Q_OBJECT

public:
    PhraseMetaSection(PhraseEditorState *state, bool canReset, QWidget *parent = nullptr);

    // The length line follows the text as it is typed.
    void setText(const QString &text);

    [[nodiscard]] QLabel *lengthValue() const { return m_length; }
    [[nodiscard]] QLabel *updatedValue() const { return m_updated; }
    [[nodiscard]] QPushButton *historyButton() const { return m_history; }
    [[nodiscard]] QPushButton *resetButton() const { return m_reset; }

Q_SIGNALS:
    void historyRequested();
    void resetRequested();

private:
    void refreshDates();

    PhraseEditorState *m_state;
    QLabel *m_length;
    QLabel *m_created;
    QLabel *m_updated;
    QPushButton *m_history;
    QPushButton *m_reset;
};

} // namespace quorvel::ui
