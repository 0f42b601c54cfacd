/*
 * Builds a small confirmation dialog and turns its outcome into a plain yes or no. The static
 * entry point shows the widget through showBlurDialog and suspends until the dialog ends; each
 * button ends it by passing true or false to the closer given at construction. The coroutine then
 * resumes with that answer, and a dialog that ended without one counts as a refusal.
 */
#include "ui/features/phrases/presentation/statistics/ResetStatisticsConfirmation.h"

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

constexpr int contentWidth = 420;

// The row only positions the button; `parent` owns it, because a Qt layout does not own its
// widgets.
QPushButton *addButton(QHBoxLayout *row, const QString &text, const QString &name, const QString &variant,
                       QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("variant", variant);
    row->addWidget(button);
    return button;
}

} // namespace

ResetStatisticsConfirmation::ResetStatisticsConfirmation(BlurDialogCloser<bool> closer, QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("resetStatisticsConfirmation"));
    setFixedWidth(contentWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 16, 16);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Сбросить статистику?"), this);
    title->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    header->addWidget(title, 1);
    auto *close = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("resetStatisticsClose"));
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    auto *text = new QLabel(QStringLiteral("Будет обнулён счётчик использования за всё время."), this);
    text->setWordWrap(true);
    layout->addWidget(text);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 8, 8, 0);
    buttons->setSpacing(8);
    // The stretch takes up the spare width and so pushes both buttons to the right.
    buttons->addStretch();
    QPushButton *cancel = addButton(buttons, QStringLiteral("Отмена"), QStringLiteral("resetStatisticsCancel"),
                                    QStringLiteral("text"), this);
    QPushButton *reset = addButton(buttons, QStringLiteral("Сбросить"), QStringLiteral("resetStatisticsConfirm"),
                                   QStringLiteral("danger"), this);
    layout->addLayout(buttons);

    // With `this` as the context object the connections end together with the widget, so the
    // captured pointer is not used after it is gone.
    connect(close, &QAbstractButton::clicked, this, [this] { m_closer.close(false); });
    connect(cancel, &QPushButton::clicked, this, [this] { m_closer.close(false); });
    connect(reset, &QPushButton::clicked, this, [this] { m_closer.close(true); });
}

QCoro::Task<bool> ResetStatisticsConfirmation::ask(QWidget *host)
{
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(
        host, [](const BlurDialogCloser<bool> &closer) { return new ResetStatisticsConfirmation(closer); });
    const std::optional<bool> answer = co_await std::move(dialog);
    // An empty optional means that no button gave an answer. It becomes false, so that only an
    // explicit true leads to a reset.
    co_return answer.value_or(false);
}

} // namespace quorvel::ui
