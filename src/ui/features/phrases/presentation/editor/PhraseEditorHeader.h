#pragma once

#include <QWidget>

namespace quorvel::ui {

class TitleBarIconButton;

// The top of the phrase editor: the mode's symbol (a note with a plus or with a pencil), the
// title, a line on what to do, and the close button.
class PhraseEditorHeader final : public QWidget
{
    Q_OBJECT

public:
    PhraseEditorHeader(const QString &title, bool editMode, QWidget *parent = nullptr);

    [[nodiscard]] TitleBarIconButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

private:
    TitleBarIconButton *m_close;
};

} // namespace quorvel::ui
