/*
 * Builds the yes/no question from a request and turns its outcome into a bool. The buttons answer
 * through the closer, which ends the blur dialog with true or false; ask() awaits that value and
 * returns it to its own caller. Nothing is returned through the widget itself, so it needs a
 * closer bound to the dialog that shows it.
 */
#include "ui/dialogs/ConfirmDialog.h"

#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

ConfirmDialog::ConfirmDialog(const ConfirmRequest &request, BlurDialogCloser<bool> closer, QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer))
{
    setObjectName(request.name + QStringLiteral("Confirmation"));
    setFixedWidth(request.width);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 16, 16);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(request.title, this);
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    title->setWordWrap(true);
    // The title takes all spare width and the close button is aligned to the top, so it stays in
    // the corner when a long title wraps to several lines.
    header->addWidget(title, 1);
    auto *close = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this);
    close->setObjectName(request.name + QStringLiteral("Close"));
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto *text = new QLabel(request.text, this);
    text->setObjectName(request.name + QStringLiteral("Text"));
    text->setWordWrap(true);
    text->setContentsMargins(0, 0, 8, 0);
    // A hidden label takes no room in the layout, so an empty text leaves no gap between header
    // and buttons.
    text->setVisible(!request.text.isEmpty());
    layout->addWidget(text);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    auto *cancel = new QPushButton(request.cancelText, this);
    cancel->setObjectName(request.name + QStringLiteral("Cancel"));
    if (request.cancelIsDefault) {
        // Filled, first to take the keyboard, and answering Enter.
        cancel->setAutoDefault(true);
        cancel->setDefault(true);
        // Focus given to the question as a whole is passed on to the cancel button.
        setFocusProxy(cancel);
    } else {
        cancel->setProperty("variant", QStringLiteral("text"));
    }
    buttons->addWidget(cancel);
    auto *confirm = new QPushButton(request.confirmText, this);
    confirm->setObjectName(request.name + QStringLiteral("Confirm"));
    confirm->setProperty("variant", QStringLiteral("danger"));
    buttons->addWidget(confirm);
    layout->addLayout(buttons);

    connect(close, &QAbstractButton::clicked, this, [this] { m_closer.close(false); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_closer.close(false); });
    connect(confirm, &QPushButton::clicked, this, [this] { m_closer.close(true); });
}

QCoro::Task<bool> ConfirmDialog::ask(QWidget *host, ConfirmRequest request)
{
    // The request is copied into the builder, not moved, because its barrier label is still read
    // below when the dialog is opened.
    BlurDialogBuilder<bool> builder = [request](const BlurDialogCloser<bool> &closer) {
        return new ConfirmDialog(request, closer);
    };
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(host, std::move(builder), request.barrierLabel);
    const std::optional<bool> answer = co_await std::move(dialog);
    // A dismissal by Escape or the backdrop carries no value and counts as no.
    co_return answer.value_or(false);
}

} // namespace quorvel::ui
