/*
 * Builds the question shown before the usage counters are reset and turns the user's choice into a
 * bool. ask opens the widget in a blur dialog and waits; the buttons answer through the closer the
 * widget was given, and that answer resumes ask. Nothing is reset here: the caller acts on the
 * result.
 */
#include "ui/titlebar/ResetUsageConfirmation.h"

#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/titlebar/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int contentWidth = 440;

} // namespace

// The closer is kept as a member because the button handlers use it long after the constructor has
// returned.
ResetUsageConfirmation::ResetUsageConfirmation(BlurDialogCloser<bool> closer, QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("resetUsageConfirmation"));
    setFixedWidth(contentWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 16, 16);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Сбросить использование?"), this);
    title->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    // The stretch of 1 gives the title all spare width, which pushes the close button to the right
    // edge.
    header->addWidget(title, 1);
    auto *close = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("resetUsageClose"));
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto *text = new QLabel(QStringLiteral("Будут обнулены счётчики использования у всех фраз. Общий счётчик «за всё "
                                           "время» останется без изменений."),
                            this);
    text->setWordWrap(true);
    // The layout's right margin is 16, for the close button. The extra 8 here and on the button
    // row bring those rows to 24, equal to the left margin, so the text gets 440 - 24 - 24 = 392
    // px.
    text->setContentsMargins(0, 0, 8, 0);
    layout->addWidget(text);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    auto *cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("resetUsageCancel"));
    cancel->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(cancel);
    auto *reset = new QPushButton(QStringLiteral("Сбросить"), this);
    reset->setObjectName(QStringLiteral("resetUsageConfirm"));
    reset->setProperty("variant", QStringLiteral("danger"));
    buttons->addWidget(reset);
    layout->addLayout(buttons);

    // The corner button and the cancel button give the same answer; only the reset button answers
    // true.
    connect(close, &QAbstractButton::clicked, this, [this] { m_closer.close(false); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_closer.close(false); });
    connect(reset, &QPushButton::clicked, this, [this] { m_closer.close(true); });
}

// Static, and it uses only its own locals after the wait, so it does not depend on the widget
// still existing by then.
QCoro::Task<bool> ResetUsageConfirmation::ask(QWidget *host)
{
    // The dialog task is built in its own statement: temporaries inside a co_await expression are
    // not safe with every compiler this code meets.
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(
        host, [](const BlurDialogCloser<bool> &closer) { return new ResetUsageConfirmation(closer); },
        QStringLiteral("Сбросить использование"));
    const std::optional<bool> answer = co_await std::move(dialog);
    // An empty optional means that no button gave an answer; it counts as a refusal, so only an
    // explicit confirmation yields true.
    co_return answer.value_or(false);
}

} // namespace quorvel::ui
