#pragma once

#include "core/services/update/UpdateState.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel::ui {

class UpdateProgressBar;

// The part of the update dialog that tells where the download stands: the reason a download
// failed (with "Скачать снова" when asking again can help), the progress while it runs, and
// what happens on install once the installer is ready. Empty in every other phase.
class UpdateStatusBlock final : public QWidget
{
    Q_OBJECT

public:
    explicit UpdateStatusBlock(QWidget *parent = nullptr);

    void setState(const UpdateState &state, bool fromMsixPackage);

    [[nodiscard]] static QString readyText(bool fromMsixPackage);

Q_SIGNALS:
    void retryRequested();

private:
    QWidget *m_errorRow;
    QLabel *m_errorText;
    QPushButton *m_retry;
    QWidget *m_progressRow;
    UpdateProgressBar *m_progress;
    QLabel *m_progressLabel;
    QLabel *m_readyText;
};

} // namespace quorvel::ui
