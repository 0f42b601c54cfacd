/*
 * Shows a list of usage moments in a dialog that has no result to report. The entry point measures
 * the host's window, then has showBlurDialog build the widget with that height and a copy of the
 * history, and waits for it to close. The constructor puts either a placeholder label or a list
 * view into the same fixed-size body; the list gets its rows from a model filled once, so a
 * history that changes later does not show in an open dialog.
 */
#include "ui/features/phrases/presentation/statistics/UsageHistoryDialog.h"

#include "core/features/phrases/statistics/UsageHistoryRows.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/phrases/presentation/statistics/UsageHistoryDelegate.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QVBoxLayout>
#include <algorithm>

namespace quorvel::ui {

namespace {

// Each item carries the title as display text and the subtitle under the delegate's role; paint
// reads the same two roles, so they must stay in step.
QStandardItemModel *makeModel(const QList<qint64> &history, QObject *parent)
{
    auto *model = new QStandardItemModel(parent);
    for (const UsageHistoryRow &row : usageHistoryRows(history)) {
        auto *item = new QStandardItem(row.title);
        item->setData(row.subtitle, UsageHistoryDelegate::subtitleRole);
        item->setEditable(false);
        model->appendRow(item);
    }
    return model;
}

} // namespace

UsageHistoryDialog::UsageHistoryDialog(const QList<qint64> &history, int windowHeight, BlurDialogCloser<bool> closer,
                                       QWidget *parent)
    : QWidget(parent), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("usageHistoryDialog"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 16, 16);
    layout->setSpacing(12);

    auto *header = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("История копирований"), this);
    title->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    header->addWidget(title, 1);
    auto *close = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("usageHistoryCloseIcon"));
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    QWidget *body = nullptr;
    if (history.isEmpty()) {
        auto *empty = new QLabel(QStringLiteral("История пуста."), this);
        empty->setObjectName(QStringLiteral("usageHistoryEmpty"));
        empty->setAlignment(Qt::AlignCenter);
        empty->setProperty("role", QStringLiteral("secondaryText"));
        body = empty;
    } else {
        m_list = new QListView(this);
        m_list->setObjectName(QStringLiteral("usageHistoryList"));
        // A view owns neither its model nor its delegate, so both get the list as parent and are
        // deleted with it.
        m_list->setModel(makeModel(history, m_list));
        m_list->setItemDelegate(new UsageHistoryDelegate(m_list));
        m_list->setFrameShape(QFrame::NoFrame);
        m_list->setSelectionMode(QAbstractItemView::NoSelection);
        m_list->setFocusPolicy(Qt::NoFocus);
        // Valid because the delegate's size hint is the same for every row; the view may then
        // measure one row instead of all.
        m_list->setUniformItemSizes(true);
        m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        m_list->viewport()->setAutoFillBackground(false);
        m_list->setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }"));
        body = m_list;
    }
    // The label and the list get the same size, so the dialog is as large with an empty history as
    // with a full one.
    body->setFixedSize(contentWidth, contentHeight(windowHeight));
    layout->addWidget(body);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    auto *done = new QPushButton(QStringLiteral("Закрыть"), this);
    done->setObjectName(QStringLiteral("usageHistoryClose"));
    done->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(done);
    layout->addLayout(buttons);

    // The value passed here carries no meaning, as open() discards the answer; both buttons simply
    // end the dialog.
    connect(close, &QAbstractButton::clicked, this, [this] { m_closer.close(true); });
    connect(done, &QPushButton::clicked, this, [this] { m_closer.close(true); });
}

// Leaves 220 pixels of the window's height to the rest and keeps the result within 240 to 520. A
// window of 600 gives 380, one of 400 gives 180 and is raised to 240, and one of 900 gives 680 and
// is cut to 520.
int UsageHistoryDialog::contentHeight(int windowHeight)
{
    return std::clamp(windowHeight - 220, 240, 520);
}

// `host` must not be null, as its window is measured at once. The history is taken by value
// because a coroutine can outlive its caller's arguments.
QCoro::Task<void> UsageHistoryDialog::open(QWidget *host, QList<qint64> history)
{
    const int windowHeight = host->window()->height();
    QCoro::Task<std::optional<bool>> dialog =
        showBlurDialog<bool>(host, [history, windowHeight](const BlurDialogCloser<bool> &closer) {
            return new UsageHistoryDialog(history, windowHeight, closer);
        });
    co_await std::move(dialog);
}

} // namespace quorvel::ui
