#pragma once

#include "core/services/update/UpdateState.h"
#include "ui/dialogs/BlurDialogCloser.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace quorvel {
class SnackBarCenter;
class UpdateService;
} // namespace quorvel

namespace quorvel::ui {

class UpdateNotes;
class UpdateStatusBlock;

// The update dialog: the new version, its release notes, where the download stands, and the
// button that starts the installer once it is ready. It follows the service's state and stays
// open when the installer cannot be started.
class UpdateDialog final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int maxWidth = 480;
    static constexpr int maxHeight = 560;

    // A failed installer start is said through `notices`, which outlives the dialog.
    UpdateDialog(UpdateService *service, SnackBarCenter &notices, BlurDialogCloser<bool> closer,
                 QWidget *parent = nullptr);

    // Shows `state`; the service's changes arrive here too.
    void setState(const UpdateState &state);

    [[nodiscard]] QLabel *titleLabel() const { return m_title; }
    [[nodiscard]] QLabel *subtitleLabel() const { return m_subtitle; }
    [[nodiscard]] UpdateNotes *notes() const { return m_notes; }
    [[nodiscard]] UpdateStatusBlock *statusBlock() const { return m_status; }
    [[nodiscard]] QPushButton *installButton() const { return m_install; }
    [[nodiscard]] QPushButton *laterButton() const { return m_later; }

    [[nodiscard]] QSize sizeHint() const override;

private:
    QCoro::Task<void> install();
    QCoro::Task<void> retryDownload();

    QPointer<UpdateService> m_service;
    SnackBarCenter &m_notices;
    BlurDialogCloser<bool> m_closer;
    QLabel *m_title;
    QLabel *m_subtitle;
    UpdateNotes *m_notes;
    UpdateStatusBlock *m_status;
    QPushButton *m_later;
    QPushButton *m_install;
};

// Opens the update dialog over `host` and completes when it closes.
QCoro::Task<void> showUpdateDialog(QWidget *host, UpdateService *service, SnackBarCenter &notices);

} // namespace quorvel::ui
