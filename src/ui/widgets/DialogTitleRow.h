#pragma once

#include <QWidget>

class QAbstractButton;

namespace quorvel::ui {

// The top line of a dialog without a mode symbol (the tag dialogs, settings, the import preview):
// the title and a close button ("Закрыть") at the right.
class DialogTitleRow final : public QWidget
{
    Q_OBJECT

public:
    DialogTitleRow(const QString &title, const QString &closeObjectName, QWidget *parent);

    [[nodiscard]] QAbstractButton *closeButton() const { return m_close; }

Q_SIGNALS:
    void closeRequested();

private:
    QAbstractButton *m_close;
};

} // namespace quorvel::ui
