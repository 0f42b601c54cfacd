#pragma once

#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>

namespace quorvel::ui {

// What a yes/no question says. `name` prefixes the object names of its parts ("<name>Confirmation", "<name>Text",
// "<name>Close", "<name>Cancel", "<name>Confirm"), so that each question can be found on its own.
struct ConfirmRequest
{
    QString name;
    QString title;
    QString text;
    QString confirmText;
    QString cancelText = QStringLiteral("Отмена");
    // The answer Enter gives and the button that has the keyboard when the question opens: by default the
    // confirm button stands out; set, the cancel button does (for a question whose yes loses the user's work).
    bool cancelIsDefault = false;
    // Empty: the backdrop keeps the default label.
    QString barrierLabel;
    int width = 420;
};

// A question before something that cannot be undone: a title with a close button ("Закрыть"), a text (none when
// empty), "Отмена" (or the request's own cancel text) and the confirm button. Only the confirm button answers yes; the close button, "Отмена", Escape and the
// backdrop answer no.
class ConfirmDialog final : public QWidget
{
    Q_OBJECT

public:
    ConfirmDialog(const ConfirmRequest &request, BlurDialogCloser<bool> closer, QWidget *parent = nullptr);

    // Opens the question over `host` and yields whether the user confirmed.
    [[nodiscard]] static QCoro::Task<bool> ask(QWidget *host, ConfirmRequest request);

private:
    BlurDialogCloser<bool> m_closer;
};

} // namespace quorvel::ui
