#pragma once

#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace quorvel::ui {

// The question asked before a tag is deleted. Only "Удалить" answers yes; "Отмена", the close
// button, Escape and the backdrop answer no.
class DeleteLabelConfirmation final : public QWidget
{
    Q_OBJECT

public:
    DeleteLabelConfirmation(const QString &text, BlurDialogCloser<bool> closer, QWidget *parent = nullptr);

    // Opens the question with `text` over `host` and yields whether the user confirmed.
    [[nodiscard]] static QCoro::Task<bool> ask(QWidget *host, QString text);

private:
    BlurDialogCloser<bool> m_closer;
};

} // namespace quorvel::ui
