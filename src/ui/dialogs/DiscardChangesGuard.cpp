#include "ui/dialogs/DiscardChangesGuard.h"

#include "core/common/GuardedTask.h"
#include "ui/dialogs/BlurDialog.h"

#include <QPointer>
#include <memory>

namespace quorvel::ui {

namespace {

QCoro::Task<void> askThenDismiss(QPointer<BlurDialog> dialog, QPointer<QWidget> host, std::shared_ptr<bool> asking)
{
    *asking = true;
    QCoro::Task<bool> question = ConfirmDialog::ask(host, DiscardChangesGuard::question());
    const bool discard = co_await std::move(question);
    *asking = false;
    if (discard && dialog != nullptr) {
        dialog->dismiss();
    }
}

} // namespace

void DiscardChangesGuard::install(BlurDialog *dialog, QWidget *host, std::function<bool()> hasUnsavedChanges)
{
    if (dialog == nullptr) {
        return;
    }
    // A second Escape while the question is on its way opens no second question.
    auto asking = std::make_shared<bool>(false);
    dialog->setBarrierDismissal([dialog = QPointer<BlurDialog>(dialog), host = QPointer<QWidget>(host), asking,
                                 hasUnsavedChanges = std::move(hasUnsavedChanges)] {
        if (dialog == nullptr || *asking) {
            return;
        }
        if (host == nullptr || !hasUnsavedChanges()) {
            dialog->dismiss();
            return;
        }
        runGuarded(askThenDismiss(dialog, host, asking), QStringLiteral("discard changes question"));
    });
}

ConfirmRequest DiscardChangesGuard::question()
{
    ConfirmRequest request;
    request.name = QStringLiteral("discardChanges");
    request.title = QStringLiteral("Отменить изменения?");
    request.confirmText = QStringLiteral("Отменить изменения");
    request.cancelText = QStringLiteral("Продолжить редактирование");
    request.cancelIsDefault = true;
    // Both answers are long; the question is wider than the usual one so that they fit side by side.
    request.width = 500;
    return request;
}

} // namespace quorvel::ui
