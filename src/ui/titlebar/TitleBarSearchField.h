#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;

namespace quorvel {
class DialogOpenFlag;
class SearchTextBuffer;
} // namespace quorvel

namespace quorvel::ui {

class DialogLockFade;
class TitleBarIconButton;

// The search field in the middle of the title bar. It edits the shared search text directly;
// the main screen follows that text. While a dialog is open it is disabled, dimmed, and gives up
// the keyboard focus. Its frame lights up in the accent colour while it has the focus or holds
// text other than blanks.
class TitleBarSearchField final : public QWidget
{
    Q_OBJECT

public:
    TitleBarSearchField(SearchTextBuffer &text, const DialogOpenFlag &dialogFlag, bool compact,
                        QWidget *parent = nullptr);

    void setHintText(const QString &hint);
    [[nodiscard]] QString hintText() const;

    [[nodiscard]] QLineEdit *editor() const { return m_edit; }
    [[nodiscard]] TitleBarIconButton *clearButton() const { return m_clear; }
    [[nodiscard]] bool isHighlighted() const;
    [[nodiscard]] qreal lockOpacity() const;

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void onDialogOpenChanged(bool open);
    void syncFromBuffer(const QString &text);

    QPointer<SearchTextBuffer> m_text;
    bool m_compact;
    QLineEdit *m_edit;
    TitleBarIconButton *m_clear;
    DialogLockFade *m_fade;
};

} // namespace quorvel::ui
