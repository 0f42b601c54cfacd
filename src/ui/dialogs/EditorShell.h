#pragma once

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

class QBoxLayout;
class QLabel;
class QPushButton;
class QScrollArea;

namespace quorvel::ui {

class EditorHeader;
class SaveButton;

// The frame of the editor dialogs: a header with the close button, a scrolling body whose columns
// stand side by side or stacked, and the row of "Отмена" and "Сохранить". The close button and
// "Отмена" ask for dismissal. The frame follows the window it opens in and eases towards each new
// size; the editor fills the columns and decides the size.
//
// An editor builds in this order, so that Tab walks from the header through the body to the
// buttons: setHeader(), the columns, finishFrame(), then followHost() once it is complete.
class EditorShell : public QWidget
{
    Q_OBJECT

public:
    static constexpr int sizeAnimationMs = 220;

    [[nodiscard]] EditorHeader *header() const { return m_header; }
    [[nodiscard]] QScrollArea *body() const { return m_body; }
    [[nodiscard]] QPushButton *cancelButton() const { return m_cancel; }
    [[nodiscard]] SaveButton *saveButton() const { return m_save; }
    // The size is easing towards the one the window asks for.
    [[nodiscard]] bool isResizing() const { return m_sizeAnimation.state() == QAbstractAnimation::Running; }

Q_SIGNALS:
    // The header's close button or "Отмена".
    void dismissRequested();

protected:
    // Object names start with `namePrefix`: "phrase" names the frame "phraseEditor", the body
    // "phraseEditorBody" and the buttons "phraseEditorCancel" and "phraseEditorSave". `host` is
    // where the dialog opens; without one the editor sizes itself without measuring.
    EditorShell(const QString &namePrefix, QWidget *host);

    void setHeader(EditorHeader *header);
    // The row (or, stacked, the column) of columns inside the scrolling body.
    [[nodiscard]] QBoxLayout *columns() const { return m_columns; }
    [[nodiscard]] QWidget *bodyContent() const { return m_bodyContent; }
    void finishFrame();
    void followHost();

    [[nodiscard]] QWidget *host() const { return m_host; }
    // Everything but the body: the margins, the header, the buttons and the gaps between them.
    [[nodiscard]] int chromeHeight() const;
    // A caption over a field, as high as the tags caption with its add button so that the
    // columns start level.
    [[nodiscard]] static QLabel *fieldCaption(const QString &text, QWidget *parent);

    // Lays the content out for the host as it is now and returns the size to ease towards, in
    // the terms of shownSize() and showSize().
    [[nodiscard]] virtual QSize arrangeForHost() = 0;
    // The whole frame unless the editor sizes only a part of it.
    [[nodiscard]] virtual QSize shownSize() const;
    virtual void showSize(const QSize &size);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applySize(bool animated);

    QString m_namePrefix;
    QPointer<QWidget> m_host;
    EditorHeader *m_header = nullptr;
    QScrollArea *m_body;
    QWidget *m_bodyContent;
    QBoxLayout *m_columns;
    QWidget *m_actions = nullptr;
    QPushButton *m_cancel = nullptr;
    SaveButton *m_save = nullptr;
    QVariantAnimation m_sizeAnimation;
};

} // namespace quorvel::ui
