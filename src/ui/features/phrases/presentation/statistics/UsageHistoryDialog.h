#pragma once

#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QWidget>

class QListView;

namespace quorvel::ui {

// Every recorded copy of a phrase, newest first, numbered from the count of entries down to 1.
// It only shows; nothing is changed.
class UsageHistoryDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int contentWidth = 420;

    UsageHistoryDialog(const QList<qint64> &history, int windowHeight, BlurDialogCloser<bool> closer,
                       QWidget *parent = nullptr);

    // The list area's height for a window of the given height.
    [[nodiscard]] static int contentHeight(int windowHeight);

    // Opens the history over `host`; completes when it is closed.
    static QCoro::Task<void> open(QWidget *host, QList<qint64> history);

    // Null when the history is empty.
    [[nodiscard]] QListView *list() const { return m_list; }

private:
    BlurDialogCloser<bool> m_closer;
    QListView *m_list = nullptr;
};

} // namespace quorvel::ui
