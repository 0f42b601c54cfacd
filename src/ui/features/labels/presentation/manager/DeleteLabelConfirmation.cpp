/*
 * Asks a yes/no question in a blur dialog and turns the way it ends into a bool. ask() hands
 * showBlurDialog() a builder that creates the widget with the dialog's closer; the title row and
 * the two buttons close through it with their answer, and the awaiting ask() then resumes and
 * returns it.
 */
#include "ui/features/labels/presentation/manager/DeleteLabelConfirmation.h"

#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/labels/presentation/editor/DialogTitleRow.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int contentWidth = 420;

} // namespace

DeleteLabelConfirmation::DeleteLabelConfirmation(const QString &text, BlurDialogCloser<bool> closer, QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("deleteLabelConfirmation"));
    // The fixed width gives the word-wrapped message a definite width to break at, so a long text
    // adds height instead of widening the dialog.
    setFixedWidth(contentWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 16, 16);
    layout->setSpacing(12);

    auto *title = new DialogTitleRow(QStringLiteral("Удалить тег?"), QStringLiteral("deleteLabelClose"), this);
    connect(title, &DialogTitleRow::closeRequested, this, [this] { m_closer.close(false); });
    layout->addWidget(title);

    auto *message = new QLabel(text, this);
    message->setObjectName(QStringLiteral("deleteLabelText"));
    message->setWordWrap(true);
    message->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(message);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("deleteLabelCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(cancel);
    auto *confirm = new QPushButton(QStringLiteral("Удалить"), this);
    confirm->setObjectName(QStringLiteral("deleteLabelConfirm"));
    confirm->setProperty("variant", QStringLiteral("danger"));
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    connect(cancel, &QPushButton::clicked, this, [this] { m_closer.close(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { m_closer.close(true); });
}

QCoro::Task<bool> DeleteLabelConfirmation::ask(QWidget *host, QString text)
{
    // The closure owns the text, so the builder does not depend on the lifetime of the parameter
    // it was moved from.
    BlurDialogBuilder<bool> builder = [text = std::move(text)](const BlurDialogCloser<bool> &closer) {
        return new DeleteLabelConfirmation(text, closer);
    };
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(host, std::move(builder));
    const std::optional<bool> answer = co_await std::move(dialog);
    // A dialog that ends without a value counts as "no", so nothing but the confirm button can
    // yield true.
    co_return answer.value_or(false);
}

} // namespace quorvel::ui
