#pragma once

#include <QWidget>

namespace quorvel::ui {

class TitleBarIconButton;

// The top of an editor dialog: the mode's symbol on a soft square, the title, an optional line
// on what to do, and the close button ("Закрыть").
class EditorHeader : public QWidget
{
    Q_OBJECT

public:
    // Object names start with `namePrefix` ("phrase" gives "phraseEditorTitle", "phraseEditorClose").
    EditorHeader(const QString &namePrefix, char16_t glyph, const QString &title, const QString &subtitle,
                 QWidget *parent = nullptr);

    [[nodiscard]] TitleBarIconButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

private:
    TitleBarIconButton *m_close;
};

} // namespace quorvel::ui
