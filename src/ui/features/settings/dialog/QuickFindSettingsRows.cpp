/*
 * Shows the shortcut's switch, its key and status, and the usage switch; choices leave as signals
 * and setValues() brings the stored state back. The key is portable text in both directions, so
 * the stored string does not depend on the platform's way of showing keys. The status line follows
 * the status given to setValues(), so typing a key does not change it by itself.
 */
#include "ui/features/settings/dialog/QuickFindSettingsRows.h"

#include "core/features/quickfind/QuickFindSettings.h"
#include "ui/features/settings/dialog/SettingsOptionRow.h"
#include "ui/features/settings/dialog/SettingsSwitch.h"
#include "ui/features/settings/dialog/ToggleWithNoteRow.h"

#include <QKeySequenceEdit>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace quorvel::ui {

QuickFindSettingsRows::QuickFindSettingsRows(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("quickFindSettingsRows"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_enabled = new ToggleWithNoteRow(QStringLiteral("Быстрый поиск"),
                                      QStringLiteral("Окно поиска фраз поверх любой программы по сочетанию клавиш."),
                                      QStringLiteral("quickFindShortcutRow"), this);
    layout->addWidget(m_enabled);
    connect(m_enabled->toggle(), &QAbstractButton::toggled, this, &QuickFindSettingsRows::shortcutEnabledChosen);

    auto *keyBlock = new QWidget(this);
    auto *keyLayout = new QVBoxLayout(keyBlock);
    keyLayout->setContentsMargins(0, 0, 0, 0);
    keyLayout->setSpacing(4);
    m_key = new QKeySequenceEdit(keyBlock);
    m_key->setObjectName(QStringLiteral("quickFindShortcutEdit"));
    keyLayout->addWidget(m_key);
    m_status = new QLabel(keyBlock);
    m_status->setObjectName(QStringLiteral("quickFindShortcutStatus"));
    m_status->setProperty("role", QStringLiteral("secondaryText"));
    m_status->setWordWrap(true);
    // Lets the user copy the command out of the status text.
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    keyLayout->addWidget(m_status);
    layout->addWidget(new SettingsOptionRow(QStringLiteral("Сочетание"), keyBlock, this));
    // The editor sends editingFinished when it no longer waits for further keys, so a sequence
    // still being typed is not reported.
    connect(m_key, &QKeySequenceEdit::editingFinished, this, [this] {
        const QKeySequence typed = m_key->keySequence();
        // A cleared editor reports nothing, which leaves the stored key as it was; turning the
        // shortcut off is the switch's part. The check also has to come before typed[0], which
        // needs at least one combination.
        if (typed.isEmpty()) {
            return;
        }
        // One combination: a global key is a chord, not a sequence of them.
        const QKeySequence first(typed[0]);
        // After Ctrl+K, Ctrl+F the signal carries "Ctrl+K". The editor itself goes on showing both
        // until setValues() puts a stored key into it.
        Q_EMIT shortcutChosen(first.toString(QKeySequence::PortableText));
    });

    m_countsUsage = new ToggleWithNoteRow(QStringLiteral("Учитывать при копировании из быстрого поиска"),
                                          QStringLiteral("Копия из быстрого поиска считается использованием фразы."),
                                          QStringLiteral("quickFindCountsUsageRow"), this);
    layout->addWidget(m_countsUsage);
    connect(m_countsUsage->toggle(), &QAbstractButton::toggled, this, &QuickFindSettingsRows::countsUsageChosen);
}

void QuickFindSettingsRows::setValues(const QuickFindSettings &values, GlobalShortcutStatus status)
{
    m_enabled->toggle()->setValue(values.shortcutEnabled);
    {
        // The editor announces a key set by code as well as a typed one. The block keeps a stored
        // key from looking like an edit to a listener that reached the editor through keyEdit().
        const QSignalBlocker quiet(m_key);
        m_key->setKeySequence(QKeySequence::fromString(values.shortcut, QKeySequence::PortableText));
    }
    m_key->setEnabled(values.shortcutEnabled);
    m_status->setText(statusText(status));
    m_countsUsage->toggle()->setValue(values.countsUsage);
}

// The command is named where it offers another way to open quick find: beside a working shortcut,
// with the shortcut off, or where the program cannot hold one. For a taken or unsupported key the
// text just asks for a different one. A value outside the enumeration gives an empty line.
QString QuickFindSettingsRows::statusText(GlobalShortcutStatus status)
{
    const QString command = QStringLiteral("«quorvel --quick-find»");
    switch (status) {
    case GlobalShortcutStatus::active:
        return QStringLiteral("Работает в любом окне. Та же команда для своего сочетания в системе: ") + command + u'.';
    case GlobalShortcutStatus::off:
        return QStringLiteral("Сочетание выключено. Быстрый поиск открывает команда ") + command + u'.';
    case GlobalShortcutStatus::unavailable:
        return QStringLiteral("Здесь программа не может перехватить сочетание. Назначьте в настройках системы "
                              "сочетание для команды ") +
               command + u'.';
    case GlobalShortcutStatus::taken:
        return QStringLiteral("Это сочетание занято другой программой. Выберите другое.");
    case GlobalShortcutStatus::unsupportedKey:
        return QStringLiteral("Это сочетание нельзя назначить. Выберите другое.");
    }
    return {};
}

} // namespace quorvel::ui
