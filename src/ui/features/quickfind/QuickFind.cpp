/*
 * Keeps a global shortcut in step with two stored settings and opens the search palette when it is
 * pressed. A change of either setting runs applyShortcutSettings, which derives the wanted key,
 * hands it to the shortcut and publishes the resulting status to the services. Later status
 * changes reach the services directly through a signal connection. The last applied key and switch
 * are remembered so that a notification without a real change does nothing.
 */
#include "ui/features/quickfind/QuickFind.h"

#include "core/bootstrap/AppServices.h"
#include "core/features/quickfind/GlobalShortcutState.h"
#include "core/features/quickfind/QuickFindSettings.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "ui/features/quickfind/QuickFindPalette.h"
#include "ui/platform/GlobalShortcut.h"

namespace quorvel::ui {

QuickFind::QuickFind(AppServices &services, std::unique_ptr<GlobalShortcut> shortcut, QWidget *themeSource,
                     QObject *parent)
    : QObject(parent), m_services(services), m_palette(std::make_unique<QuickFindPalette>(services, themeSource)),
      m_shortcut(std::move(shortcut)),
      m_settings(new StoreListenable(*services.settings(),
                                     QSet<RecordKey>{RecordKey(settings::quickFindShortcutKey()),
                                                     RecordKey(settings::quickFindShortcutEnabledKey())},
                                     this))
{
    connect(m_shortcut.get(), &GlobalShortcut::activated, this, [this] {
        AppLogger::info(LogChannel::ui, QStringLiteral("quick find shortcut pressed"));
        open();
    });
    // Connected before the first applyShortcutSettings below, so that status changes raised while
    // the key is being set are passed on too.
    connect(m_shortcut.get(), &GlobalShortcut::statusChanged, &services.quickFindShortcut(),
            &GlobalShortcutState::setStatus);
    connect(m_settings, &StoreListenable::changed, this, &QuickFind::applyShortcutSettings);
    applyShortcutSettings();
}

// Defined here, where both classes held by unique_ptr are complete; the header only declares them.
QuickFind::~QuickFind() = default;

QKeySequence QuickFind::wantedKey(const AppServices &services)
{
    const QuickFindSettings values = QuickFindSettings::read(*services.settings());
    if (!values.shortcutEnabled) {
        return {};
    }
    const QKeySequence key = QKeySequence::fromString(values.shortcut, QKeySequence::PortableText);
    // A name the toolkit does not know becomes an unknown key rather than none.
    if (key.isEmpty() || key[0].key() == Qt::Key_unknown) {
        return {};
    }
    return key;
}

void QuickFind::open()
{
    m_palette->open();
}

// The switch is compared as well as the key, because an unusable text and a shortcut turned off
// both give an empty key but different statuses. m_applied lets the first run through: with the
// shortcut off, the initial fields already match, and without it no status would be published.
void QuickFind::applyShortcutSettings()
{
    const QKeySequence key = wantedKey(m_services);
    const bool enabled = QuickFindSettings::read(*m_services.settings()).shortcutEnabled;
    if (m_applied && key == m_heldKey && enabled == m_heldEnabled) {
        return;
    }
    m_applied = true;
    m_heldKey = key;
    m_heldEnabled = enabled;
    // The key is set before any status is written: status() then describes the new key, and the
    // unsupportedKey written below is not overwritten by a signal from this call.
    m_shortcut->setKey(key);
    // A stored text that names no key counts as a key this desktop cannot take, not as "off".
    if (key.isEmpty() && enabled) {
        m_services.quickFindShortcut().setStatus(GlobalShortcutStatus::unsupportedKey);
    } else {
        m_services.quickFindShortcut().setStatus(m_shortcut->status());
    }
    AppLogger::info(LogChannel::ui,
                    QStringLiteral("quick find shortcut ") +
                        (key.isEmpty() ? QStringLiteral("off") : key.toString(QKeySequence::PortableText)));
}

} // namespace quorvel::ui
