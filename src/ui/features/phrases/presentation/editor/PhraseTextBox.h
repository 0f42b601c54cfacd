#pragma once

#include "core/features/phrases/editor/EditedText.h"

#include <QWidget>

class QPlainTextEdit;

namespace quorvel::ui {

class TitleBarIconButton;

// The phrase's multi-line text box with two small buttons in its top-right corner: "Очистить"
// (only while there is text) and "Эмодзи". Enter starts a new line.
class PhraseTextBox final : public QWidget
{
    Q_OBJECT

public:
    PhraseTextBox(const QString &text, int height, QWidget *parent = nullptr);

    [[nodiscard]] QString text() const;
    [[nodiscard]] QPlainTextEdit *editor() const { return m_editor; }
    [[nodiscard]] TitleBarIconButton *clearButton() const { return m_clear; }
    [[nodiscard]] TitleBarIconButton *emojiButton() const { return m_emoji; }

    // The text with its caret and selection, and back.
    [[nodiscard]] EditedText editedText() const;
    void setEditedText(const EditedText &value);

    // Empties the box and gives it the focus.
    void clear();
    void focusText();

    // Text with emoji in colour: the text font first, the colour emoji font for what it lacks.
    [[nodiscard]] static QFont textFont();

Q_SIGNALS:
    void textChanged();
    void emojiRequested();

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeButtons();

    QPlainTextEdit *m_editor;
    TitleBarIconButton *m_clear;
    TitleBarIconButton *m_emoji;
};

} // namespace quorvel::ui
