/*
 * Turns clicks on the title-bar icons into dialogs that run one at a time. Each click goes through
 * runOnce and showOnce, which run the matching coroutine under the shared dialog flag; the
 * coroutine finishes only when its dialog has closed, and that is what keeps the flag held. Apart
 * from the clicks, the phrase list and the stored view mode drive the reset button through
 * syncResetUsage, and the update service drives the indicator.
 */
#include "ui/titlebar/TitleBarActions.h"

#include "core/bootstrap/AppServices.h"
#include "core/common/GuardedTask.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/logging/AppLogger.h"
#include "core/services/update/UpdateService.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/ReportedWrite.h"
#include "ui/dialogs/ConfirmDialog.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/titlebar/UpdateIndicator.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <algorithm>

namespace quorvel::ui {

TitleBarActions::TitleBarActions(AppServices &services, TitleBarDialogs &dialogs, QWidget *dialogHost, QWidget *parent)
    : QWidget(parent), m_phrases(services.phrases()), m_settingsStore(services.settings()),
      m_dialogFlag(services.dialogLock()), m_notices(services.notifications()), m_dialogs(dialogs),
      m_dialogHost(dialogHost)
{
    setObjectName(QStringLiteral("titleBarActions"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_settings = new TitleBarIconButton(MaterialIcons::settings, QStringLiteral("Настройки"), this);
    m_settings->setObjectName(QStringLiteral("titleBarSettings"));
    m_settings->setToolTip(QStringLiteral("Настройки (Ctrl+,)"));
    m_labels = new TitleBarIconButton(MaterialIcons::label, QStringLiteral("Управление тегами"), this);
    m_labels->setObjectName(QStringLiteral("titleBarLabelManager"));
    m_resetUsage = new TitleBarIconButton(MaterialIcons::restartAlt, QStringLiteral("Сбросить использование"), this);
    m_resetUsage->setObjectName(QStringLiteral("titleBarResetUsage"));
    m_update = new UpdateIndicator(this);
    // The casts give the braced list one element type; with the different button classes the loop
    // could not deduce it.
    for (QWidget *button : {static_cast<QWidget *>(m_settings), static_cast<QWidget *>(m_labels),
                            static_cast<QWidget *>(m_resetUsage), static_cast<QWidget *>(m_update)}) {
        layout->addWidget(button);
    }

    connect(m_settings, &QAbstractButton::clicked, this, &TitleBarActions::requestSettings);
    connect(m_labels, &QAbstractButton::clicked, this,
            [this] { runOnce([this] { return openLabelManager(); }, QStringLiteral("label manager")); });
    // The lambda only starts the coroutine when runLocked calls it, so building the action opens
    // nothing.
    connect(m_resetUsage, &QAbstractButton::clicked, this,
            [this] { runOnce([this] { return confirmResetUsage(); }, QStringLiteral("reset usage")); });
    connect(m_update, &QAbstractButton::clicked, this,
            [this] { runOnce([this] { return openUpdateDialog(); }, QStringLiteral("update dialog")); });

    // The reset button follows the phrase list, so it is enabled as soon as a use is counted, and
    // the view mode, since it exists in phrase mode only.
    connect(&m_phrases->phrasesListenable(), &ListListenableBase::changed, this, &TitleBarActions::syncResetUsage);
    m_modeListenable =
        new StoreListenable(*m_settingsStore, QSet<RecordKey>{RecordKey(settings::homeViewModeKey())}, this);
    connect(m_modeListenable, &StoreListenable::changed, this, &TitleBarActions::syncResetUsage);
    // The two listeners report changes only, so the first state is computed here, after the button
    // and both sources are in place.
    syncResetUsage();

    UpdateService &updates = *services.updates();
    connect(&updates, &UpdateService::stateChanged, m_update, &UpdateIndicator::setState);
    // The signal carries later changes; the state the service already has must be read once, or
    // the indicator would stay unset until the next change.
    m_update->setState(updates.state());
}

void TitleBarActions::requestSettings()
{
    runOnce([this] { return openSettings(); }, QStringLiteral("settings dialog"));
}

// The label only names the task for runGuarded: "reset usage" becomes "title bar reset usage".
void TitleBarActions::runOnce(Action action, const QString &what)
{
    runGuarded(showOnce(std::move(action)), QStringLiteral("title bar ") + what);
}

QCoro::Task<void> TitleBarActions::showOnce(Action action)
{
    // The flag is tested and set before the action first waits, so a second click that arrives
    // while the dialog opens finds it set and does nothing.
    QCoro::Task<bool> locked = m_dialogFlag.runLocked(std::move(action));
    // The bool from runLocked is dropped, so callers cannot tell a click that was turned away from
    // one that ran.
    co_await std::move(locked);
}

QCoro::Task<void> TitleBarActions::openSettings()
{
    AppLogger::info(LogChannel::ui, QStringLiteral("open settings dialog"));
    // Emitted inside the locked action and before the dialog is created, so a click that is turned
    // away emits nothing.
    Q_EMIT settingsRequested();
    QCoro::Task<void> dialog = m_dialogs.openSettings(resolveContext());
    // Waiting here until the dialog has closed keeps the action, and with it the lock, alive;
    // returning earlier would let a second dialog open.
    co_await std::move(dialog);
}

QCoro::Task<void> TitleBarActions::openLabelManager()
{
    AppLogger::info(LogChannel::ui, QStringLiteral("open unified label manager"));
    // Read once, so the signal and the dialog get the same mode even if a slot changes the setting
    // in between.
    const HomeViewMode mode = viewMode();
    Q_EMIT labelManagerRequested(mode);
    QCoro::Task<void> dialog = m_dialogs.openLabelManager(resolveContext(), mode);
    co_await std::move(dialog);
}

QCoro::Task<void> TitleBarActions::openUpdateDialog()
{
    Q_EMIT updateDialogRequested();
    QCoro::Task<void> dialog = m_dialogs.openUpdate(resolveContext());
    co_await std::move(dialog);
}

// Copies what it needs into locals first, since no member may be touched after the wait. The
// shared pointer also keeps the repository alive for as long as the question is open.
QCoro::Task<void> TitleBarActions::confirmResetUsage()
{
    // The repository and the notices outlive the bar, which may be gone when the answer comes.
    const std::shared_ptr<PhraseRepository> phrases = m_phrases;
    SnackBarCenter &notices = m_notices;
    ConfirmRequest request;
    request.name = QStringLiteral("resetUsage");
    request.title = QStringLiteral("Сбросить использование?");
    request.text = QStringLiteral("Будут обнулены счётчики использования у всех фраз. Общий счётчик «за всё время» "
                                  "останется без изменений.");
    request.confirmText = QStringLiteral("Сбросить");
    request.barrierLabel = QStringLiteral("Сбросить использование");
    request.width = 440;
    QCoro::Task<bool> question = ConfirmDialog::ask(resolveContext(), std::move(request));
    const bool confirmed = co_await std::move(question);
    // Any answer but a confirmation leaves the counters as they are.
    if (!confirmed) {
        co_return;
    }
    AppLogger::info(LogChannel::ui, QStringLiteral("reset usage confirmed"));
    writeOrReport(notices, QStringLiteral("reset usage failed"), QStringLiteral("Не удалось сбросить использование."),
                  [&] { phrases->resetUsage(); });
}

QWidget *TitleBarActions::resolveContext() const
{
    // Evaluated anew for each dialog: the QPointer turns null when the host is destroyed, and the
    // bar's top-level window takes its place.
    return m_dialogHost != nullptr ? m_dialogHost.data() : window();
}

HomeViewMode TitleBarActions::viewMode() const
{
    return SettingsReader(*m_settingsStore).homeViewMode();
}

// Runs on each change of the phrase list or of the stored mode. In image mode it hides the button
// and leaves its enabled state alone; the switch back to phrase mode calls it again and recomputes
// that state.
void TitleBarActions::syncResetUsage()
{
    const bool phraseMode = viewMode() == HomeViewMode::phrases;
    m_resetUsage->setVisible(phraseMode);
    if (!phraseMode) {
        return;
    }
    // Held in a local so that both iterators come from the same list.
    const auto phrases = m_phrases->phrasesListenable().value();
    // One used phrase is enough: counts of 0, 0 and 3 enable the button, while all zeros or an
    // empty list disable it, since any_of is false on an empty range.
    m_resetUsage->setEnabled(
        std::any_of(phrases->cbegin(), phrases->cend(), [](const Phrase &phrase) { return phrase.usageCount() > 0; }));
}

} // namespace quorvel::ui
