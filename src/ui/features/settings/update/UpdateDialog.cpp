/*
 * Builds the update dialog's widgets once and then refreshes them from each state the service
 * reports. setState() is the single path for display: the constructor calls it for the first state
 * and the stateChanged signal for later ones. The install and retry buttons run coroutines on the
 * service, whose progress comes back through that same signal. The service is held weakly and may
 * be null, while the notices are held by reference and have to outlive the dialog and any install
 * still pending.
 */
#include "ui/features/settings/update/UpdateDialog.h"

#include "core/common/GuardedTask.h"
#include "core/services/update/UpdateService.h"
#include "core/services/update/UpdateTexts.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/dialogs/ShowBlurDialog.h"
#include "ui/features/settings/update/UpdateNotes.h"
#include "ui/features/settings/update/UpdateStatusBlock.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/ThemeColorsFollower.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int padding = 20;

} // namespace

UpdateDialog::UpdateDialog(UpdateService *service, SnackBarCenter &notices, BlurDialogCloser<bool> closer,
                           QWidget *parent)
    : QWidget(parent), m_service(service), m_notices(notices), m_closer(std::move(closer))
{
    setObjectName(QStringLiteral("updateDialog"));
    setMaximumSize(maxWidth, maxHeight);
    auto *layout = new QVBoxLayout(this);
    // The left inset is padding + 4 = 24 and the right one 16. The subtitle, notes, status and
    // button rows add 8 of their own on the right, so they end at 24 while the close button sits
    // nearer the edge.
    layout->setContentsMargins(padding + 4, 18, 16, 16);
    layout->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setSpacing(10);
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("updateDialogIcon"));
    icon->setFixedSize(24, 24);
    header->addWidget(icon, 0, Qt::AlignVCenter);
    m_title = new QLabel(this);
    m_title->setObjectName(QStringLiteral("updateDialogTitle"));
    m_title->setFont(AppTypography::font(AppTypography::Style::titleLarge));
    header->addWidget(m_title, 1, Qt::AlignVCenter);
    auto *close = new TitleBarIconButton(MaterialIcons::close, QStringLiteral("Закрыть"), this);
    close->setObjectName(QStringLiteral("updateDialogClose"));
    header->addWidget(close, 0, Qt::AlignTop);
    layout->addLayout(header);

    m_subtitle = new QLabel(this);
    m_subtitle->setObjectName(QStringLiteral("updateDialogSubtitle"));
    m_subtitle->setWordWrap(true);
    m_subtitle->setProperty("role", QStringLiteral("secondaryText"));
    m_subtitle->setContentsMargins(0, 2, 8, 0);
    layout->addWidget(m_subtitle);

    layout->addSpacing(16);
    auto *notesHeading = new QLabel(QStringLiteral("Что нового"), this);
    notesHeading->setObjectName(QStringLiteral("updateNotesHeading"));
    notesHeading->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    layout->addWidget(notesHeading);
    layout->addSpacing(8);
    auto *notesHolder = new QWidget(this);
    auto *notesLayout = new QVBoxLayout(notesHolder);
    notesLayout->setContentsMargins(0, 0, 8, 0);
    m_notes = new UpdateNotes(notesHolder);
    notesLayout->addWidget(m_notes);
    // The one row with a stretch factor: spare height goes to the notes, and the other rows keep
    // their natural height.
    layout->addWidget(notesHolder, 1);

    auto *statusHolder = new QWidget(this);
    auto *statusLayout = new QVBoxLayout(statusHolder);
    statusLayout->setContentsMargins(0, 14, 8, 0);
    m_status = new UpdateStatusBlock(statusHolder);
    statusLayout->addWidget(m_status);
    layout->addWidget(statusHolder);

    auto *buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 20, 8, 0);
    buttons->setSpacing(8);
    buttons->addStretch();
    m_later = new QPushButton(QStringLiteral("Позже"), this);
    m_later->setObjectName(QStringLiteral("updateLaterButton"));
    m_later->setProperty("variant", QStringLiteral("text"));
    buttons->addWidget(m_later);
    // Created without a caption; setState() supplies the text and the enabled state, so it has to
    // run before the dialog is shown.
    m_install = new QPushButton(this);
    m_install->setObjectName(QStringLiteral("updateInstallButton"));
    buttons->addWidget(m_install);
    layout->addLayout(buttons);

    connect(close, &QAbstractButton::clicked, this, [this] { m_closer.dismiss(); });
    connect(m_later, &QPushButton::clicked, this, [this] { m_closer.dismiss(); });
    // The coroutine is handed to runGuarded() because a clicked handler cannot await it.
    connect(m_install, &QPushButton::clicked, this,
            [this] { runGuarded(install(), QStringLiteral("update install")); });
    connect(m_status, &UpdateStatusBlock::retryRequested, this,
            [this] { runGuarded(retryDownload(), QStringLiteral("update download retry")); });
    // The pixmap has its colour baked in, so it is made in a callback that reads the current theme
    // rather than once here.
    new ThemeColorsFollower(this, [this, icon] {
        icon->setPixmap(MaterialIcons::icon(MaterialIcons::systemUpdate,
                                            AppTheme::color(ThemeScope::of(this).scheme.primary))
                            .pixmap(24, 24));
    });

    if (m_service != nullptr) {
        // The signal tells only of later changes, so the current state is fetched by hand right
        // after connecting.
        connect(m_service, &UpdateService::stateChanged, this, &UpdateDialog::setState);
        setState(m_service->state());
    } else {
        // Without a service the default state still goes through setState(), which fills the title
        // and the install button.
        setState(UpdateState());
    }
}

void UpdateDialog::setState(const UpdateState &state)
{
    const std::optional<UpdateInfo> &info = state.info();
    m_title->setText(UpdateTexts::dialogTitle(info.has_value() ? info->latestVersion : QString()));
    m_subtitle->setVisible(info.has_value());
    if (info.has_value()) {
        // Info without hasUpdate is shown as a migration, with a subtitle of its own in place of
        // the two version numbers.
        m_subtitle->setText(info->hasUpdate ? UpdateTexts::dialogSubtitle(info->currentVersion, info->latestVersion)
                                            : UpdateTexts::migrationSubtitle());
    }
    m_notes->setNotes(info.has_value() ? info->notes : QString());
    // A missing service counts as not running from an MSIX package.
    const bool fromMsix = m_service != nullptr && m_service->isRunningFromMsixPackage();
    m_status->setState(state, fromMsix);
    const UpdatePhase phase = state.phase();
    // Only the downloading phase changes the caption. Other phases keep the usual one, and the
    // line below decides whether it can be pressed, which is in the ready phase alone.
    m_install->setText(phase == UpdatePhase::downloading ? QStringLiteral("Скачивается...")
                                                         : QStringLiteral("Обновить сейчас"));
    m_install->setEnabled(phase == UpdatePhase::ready);
    // The subtitle, notes and status may have changed height, so the parent layout has to ask for
    // sizeHint() again.
    updateGeometry();
}

QSize UpdateDialog::sizeHint() const
{
    const QSize natural = QWidget::sizeHint();
    // The width is fixed at 480 and the height follows the content up to the cap: 300 stays 300,
    // while 700 becomes 560 and the notes have to scroll.
    return {maxWidth, std::min(natural.height(), maxHeight)};
}

// Starts the installer and reports a failure. After the co_await no member may be touched, as the
// dialog can be destroyed while this is suspended; what is needed later must be a local in the
// coroutine frame. Neither outcome closes the dialog here.
QCoro::Task<void> UpdateDialog::install()
{
    const QPointer<UpdateService> service = m_service;
    if (service == nullptr) {
        co_return;
    }
    // The dialog may be gone when the launch ends; the notices outlive it.
    SnackBarCenter &notices = m_notices;
    QCoro::Task<UpdateInstallResult> launch = service->install();
    const UpdateInstallResult result = co_await std::move(launch);
    if (!result.ok) {
        notices.showAuto(QStringLiteral("Не удалось запустить установку обновления."));
    }
}

QCoro::Task<void> UpdateDialog::retryDownload()
{
    const QPointer<UpdateService> service = m_service;
    // The service can be destroyed while the dialog is open; the weak pointer is then null and the
    // click does nothing.
    if (service == nullptr) {
        co_return;
    }
    QCoro::Task<void> download = service->retryDownload();
    // No result is read here: the outcome of the retry reaches the dialog as a state change.
    co_await std::move(download);
}

QCoro::Task<void> showUpdateDialog(QWidget *host, UpdateService *service, SnackBarCenter &notices)
{
    // The builder captures a weak pointer, so if the service is gone by the time it runs, the
    // dialog gets null, which its constructor accepts.
    QPointer<UpdateService> target(service);
    QCoro::Task<std::optional<bool>> dialog = showBlurDialog<bool>(
        host,
        [target, &notices](const BlurDialogCloser<bool> &closer) {
            return new UpdateDialog(target.data(), notices, closer);
        },
        QStringLiteral("Доступно обновление"));
    // The optional result is dropped, since both closing buttons merely dismiss and the install is
    // started from inside the dialog.
    co_await std::move(dialog);
}

} // namespace quorvel::ui
