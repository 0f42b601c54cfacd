#pragma once

#include "core/features/changelog/ChangelogEntry.h"
#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace quorvel::ui {

class ChangelogEntryBlock;
class ProgressSpinner;
class TitleBarIconButton;

// The change log dialog's panel: the heading with its close button over a spinner while the file
// loads, then the versions, or a line saying the log failed to load or is empty. It loads once,
// when it is made.
class ChangelogContent final : public QWidget
{
    Q_OBJECT

public:
    enum class Phase { loading, failed, empty, loaded };

    static constexpr int maximumWidth = 520;
    static constexpr int maximumHeight = 560;

    ChangelogContent(QString changelogPath, BlurDialogCloser<bool> closer, QWidget *parent = nullptr);

    [[nodiscard]] Phase phase() const { return m_phase; }
    [[nodiscard]] QList<ChangelogEntryBlock *> blocks() const;
    [[nodiscard]] TitleBarIconButton *closeButton() const { return m_close; }
    [[nodiscard]] QScrollArea *list() const { return m_scroll; }

    [[nodiscard]] QSize sizeHint() const override { return {maximumWidth, maximumHeight}; }

Q_SIGNALS:
    void phaseChanged(Phase phase);

private:
    QCoro::Task<void> load(QString path);
    void showEntries(const QList<ChangelogEntry> &entries);
    void setPhase(Phase phase);
    [[nodiscard]] QLabel *centredText(const QString &text, const QString &name);

    BlurDialogCloser<bool> m_closer;
    Phase m_phase = Phase::loading;
    TitleBarIconButton *m_close;
    QStackedWidget *m_stack;
    ProgressSpinner *m_spinner = nullptr;
    QLabel *m_failed = nullptr;
    QLabel *m_empty = nullptr;
    QScrollArea *m_scroll = nullptr;
    QVBoxLayout *m_listLayout = nullptr;
};

} // namespace quorvel::ui
