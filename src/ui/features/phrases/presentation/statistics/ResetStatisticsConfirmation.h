#pragma once

#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QWidget>

namespace quorvel::ui {

// The question asked before one phrase's counters and history are wiped. Only "Сбросить"
// answers yes; "Отмена", the close button, Escape and the backdrop answer no.
class ResetStatisticsConfirmation final : public QWidget
{
    Q_OBJECT

public:
    explicit ResetStatisticsConfirmation(BlurDialogCloser<bool> closer, QWidget *parent = nullptr);

    // Opens the question over `host` and yields whether the user confirmed.
    [[nodiscard]] static QCoro::Task<bool> ask(QWidget *host);

private:
    BlurDialogCloser<bool> m_closer;
};

} // namespace quorvel::ui
