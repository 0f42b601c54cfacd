/*
 * Ties the settings controls to the store in one loop: a section reports a choice, updateSetting()
 * writes it under its key, and refresh() reads the stored values back into the sections. Changes
 * from other writers and from the shortcut's status reach the same refresh() through a timer.
 * Apart from that, the view follows its host's size and the theme's surface colour. The
 * constructor has to build the panel before it connects, selects a tab or refreshes, because those
 * steps use the section pointers made there.
 */
#include "ui/features/settings/dialog/SettingsDialogView.h"

#include "core/bootstrap/AppServices.h"
#include "core/common/GuardedTask.h"
#include "core/features/quickfind/GlobalShortcutState.h"
#include "core/features/quickfind/QuickFindSettings.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsWriter.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/ui_state/ReportedWrite.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/effects/ScrollEdgeHints.h"
#include "ui/features/settings/changelog/ChangelogDialog.h"
#include "ui/features/settings/dialog/CardsSettingsSection.h"
#include "ui/features/settings/dialog/ListSettingsSection.h"
#include "ui/features/settings/dialog/ManualUpdateCheck.h"
#include "ui/features/settings/dialog/QuickFindSettingsRows.h"
#include "ui/features/settings/dialog/SettingsTabsLayout.h"
#include "ui/features/settings/dialog/ThemeAccentSection.h"
#include "ui/features/settings/transfer/ExportImportSection.h"
#include "ui/features/settings/transfer/TransferHandlers.h"
#include "ui/features/settings/update/AuthorFooter.h"
#include "ui/features/settings/update/UpdateDialog.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/DialogTitleRow.h"
#include "ui/widgets/ThemeColorsFollower.h"

#include <QEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

// The keys behind the values that refresh() reads. A setting added there belongs here too, or a
// change by another writer would stay unseen while the dialog is open.
QSet<RecordKey> watchedKeys()
{
    QSet<RecordKey> keys;
    for (const QString &key : {settings::cardHeightKey(), settings::cardTextScaleKey(), settings::densityKey(),
                               settings::columnsKey(), settings::autoResortKey(), settings::clearFiltersOnUsageKey(),
                               settings::historyLimitKey(), settings::accentColorKey(), settings::themeModeKey(),
                               settings::keyboardLayoutSearchKey(), settings::quickFindShortcutKey(),
                               settings::quickFindShortcutEnabledKey(), settings::quickFindCountsUsageKey()}) {
        keys.insert(RecordKey(key));
    }
    return keys;
}

// These words are what the store holds under the theme mode key, so changing one also affects how
// already saved values are understood. The system mode leaves the switch and shares the last
// return with any value outside the enumeration.
QString themeModeText(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

} // namespace

SettingsDialogView::SettingsDialogView(SettingsDialogInputs inputs, std::function<void()> onClose, QWidget *parent)
    : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("settingsDialog"));
    // A copy is completed with the services, the host and this view as the dialog; the context in
    // m_inputs stays as it was given.
    TransferContext transfer = m_inputs.transfer;
    transfer.phrases = m_inputs.services.phraseTransfer();
    transfer.images = m_inputs.services.imageTransfer();
    transfer.host = m_inputs.host;
    transfer.dialog = this;
    // Must exist before buildPanel() runs, since the export and import section receives it there.
    m_handlers = std::make_shared<const TransferHandlers>(std::move(transfer));

    auto *layout = new QVBoxLayout(this);
    // Narrow margins: the body's size rule already leaves the room around the dialog.
    layout->setContentsMargins(bodyMargin, 12, bodyMargin, bodyMargin);
    layout->setSpacing(8);
    m_title = new DialogTitleRow(QStringLiteral("Настройки"), QStringLiteral("settingsClose"), this);
    m_title->setContentsMargins(12, 0, 0, 0);
    connect(m_title, &DialogTitleRow::closeRequested, this, [onClose = std::move(onClose)] { onClose(); });
    layout->addWidget(m_title);

    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("settingsBody"));
    auto *bodyLayout = new QVBoxLayout(m_body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    // C++ does not fix the order in which these two builders run as arguments, so neither may rely
    // on a member the other sets. Both return widgets without a parent and leave their placing to
    // the tabs layout.
    m_tabs = new SettingsTabsLayout(settingsTabItems(), buildPanel(), buildFooter(), m_body);
    bodyLayout->addWidget(m_tabs);
    layout->addWidget(m_body);
    connect(m_tabs, &SettingsTabsLayout::tabClicked, this, &SettingsDialogView::selectTab);

    connectSections();
    selectTab(SettingsTab::cards);
    refresh();

    // Another writer (a restored backup) changes what the dialog shows; one refresh per burst.
    m_refresh.setSingleShot(true);
    // A zero interval fires when control is back in the event loop. Each start() on a waiting
    // timer restarts it, so several keys changed in one go lead to a single refresh().
    m_refresh.setInterval(0);
    connect(&m_refresh, &QTimer::timeout, this, &SettingsDialogView::refresh);
    m_listenable = new StoreListenable(*m_inputs.services.settings(), watchedKeys(), this);
    connect(m_listenable, &StoreListenable::changed, this, [this] { m_refresh.start(); });
    // The desktop may refuse the shortcut a moment after it was chosen.
    connect(&m_inputs.services.quickFindShortcut(), &GlobalShortcutState::statusChanged, this,
            [this] { m_refresh.start(); });

    // Lets eventFilter() see the host's resizes. Qt drops the filter by itself when either object
    // is destroyed.
    if (m_inputs.host != nullptr) {
        m_inputs.host->installEventFilter(this);
    }
    fitToHost();
    new ThemeColorsFollower(this, [this] { applyThemeColors(); });
}

// Takes the room off the window's size and then clamps each side. In a window too small for the
// minimum plus the room, the minimum wins and the body takes up part of the room; in a large one
// the body stops growing at the maximum. Neither side of minimumBody may exceed that of
// maximumBody, as std::clamp requires.
QSize SettingsDialogView::bodySize(QSize window)
{
    return {std::clamp(window.width() - horizontalRoom.width(), minimumBody.width(), maximumBody.width()),
            std::clamp(window.height() - horizontalRoom.height(), minimumBody.height(), maximumBody.height())};
}

QWidget *SettingsDialogView::buildPanel()
{
    m_panel = new QScrollArea;
    m_panel->setObjectName(QStringLiteral("settingsContentPanel"));
    m_panel->setFrameShape(QFrame::NoFrame);
    m_panel->setWidgetResizable(true);
    m_panel->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // With the bar hidden, the panel still scrolls by wheel, and the fades at its edges hint that
    // there is more to see.
    m_panel->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_panel->viewport()->setAutoFillBackground(false);

    auto *sections = new QWidget;
    auto *layout = new QVBoxLayout(sections);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_cards = new CardsSettingsSection(sections);
    m_theme = new ThemeAccentSection(sections);
    m_list = new ListSettingsSection(sections);
    m_transfer = new ExportImportSection(m_handlers, sections);
    // The sections share one column, of which selectTab() leaves one visible. The stretch after
    // them keeps a short section at the top.
    for (QWidget *section : {static_cast<QWidget *>(m_cards), static_cast<QWidget *>(m_theme),
                             static_cast<QWidget *>(m_list), static_cast<QWidget *>(m_transfer)}) {
        layout->addWidget(section);
    }
    layout->addStretch(1);
    // setWidget() itself switches on the background fill of the content, so the call that switches
    // it off has to come after this one.
    m_panel->setWidget(sections);
    // The scroll area fills its content by default; here the dialog's surface shows through.
    sections->setAutoFillBackground(false);

    // The surface colour is not known yet, so the fades start with an invalid one;
    // applyThemeColors() replaces them.
    m_hints = new ScrollEdgeHints(m_panel, ScrollEdgeHints::Spec{16, QColor(), std::chrono::milliseconds(140)}, this);
    return m_panel;
}

QWidget *SettingsDialogView::buildFooter()
{
    // The footer's callbacks capture the services' objects and the host, not `this`, so what they
    // start does not depend on this view staying alive.
    UpdateService *updates = m_inputs.services.updates().get();
    SnackBarCenter &notices = m_inputs.services.notifications();
    AuthorFooterInputs footerInputs;
    footerInputs.updates = updates;
    footerInputs.runManualCheck = [updates, &notices] {
        const ManualUpdateCheck check =
            ManualUpdateCheck::of(*updates, [&notices](const QString &message) { notices.showAuto(message); });
        runGuarded(check.run(), QStringLiteral("manual update check"));
    };
    // The host is captured as a QPointer, which turns null when the widget is destroyed, so it is
    // tested at each click and not once here.
    footerInputs.openUpdateDialog = [host = m_inputs.host, updates, &notices] {
        if (host != nullptr) {
            runGuarded(showUpdateDialog(host, updates, notices), QStringLiteral("update dialog"));
        }
    };
    footerInputs.openChangelog = [host = m_inputs.host] {
        if (host != nullptr) {
            runGuarded(showChangelogDialog(host), QStringLiteral("change log"));
        }
    };
    auto *footer = new AuthorFooter(std::move(footerInputs));
    footer->setObjectName(QStringLiteral("settingsFooter"));
    return footer;
}

// Gives each choice its settings key and record type. A new control needs its connection here, its
// value in refresh() and its key in watchedKeys(); with one left out, it would not save, not show
// the stored value or not follow other writers.
void SettingsDialogView::connectSections()
{
    connect(m_cards, &CardsSettingsSection::cardHeightChosen, this,
            [this](double value) { updateSetting(settings::cardHeightKey(), RecordValue::fromDouble(value)); });
    connect(m_cards, &CardsSettingsSection::cardTextScaleChosen, this,
            [this](double value) { updateSetting(settings::cardTextScaleKey(), RecordValue::fromDouble(value)); });
    connect(m_cards, &CardsSettingsSection::densityChosen, this,
            [this](double value) { updateSetting(settings::densityKey(), RecordValue::fromDouble(value)); });
    connect(m_theme, &ThemeAccentSection::themeModeChosen, this, [this](ThemeMode mode) {
        updateSetting(settings::themeModeKey(), RecordValue::fromString(themeModeText(mode)));
    });
    connect(m_theme, &ThemeAccentSection::accentColorChosen, this,
            [this](Argb color) { updateSetting(settings::accentColorKey(), RecordValue::fromInt(qint64(color))); });
    connect(m_list, &ListSettingsSection::columnsChosen, this,
            [this](qint64 columns) { updateSetting(settings::columnsKey(), RecordValue::fromInt(columns)); });
    connect(m_list, &ListSettingsSection::autoResortChosen, this,
            [this](bool on) { updateSetting(settings::autoResortKey(), RecordValue::fromBool(on)); });
    connect(m_list, &ListSettingsSection::clearFiltersOnUsageChosen, this, [this](bool on) {
        AppLogger::info(LogChannel::ui, QStringLiteral("clear filters on usage set to ") +
                                            (on ? QStringLiteral("true") : QStringLiteral("false")));
        updateSetting(settings::clearFiltersOnUsageKey(), RecordValue::fromBool(on));
    });
    connect(m_list, &ListSettingsSection::keyboardLayoutSearchChosen, this,
            [this](bool on) { updateSetting(settings::keyboardLayoutSearchKey(), RecordValue::fromBool(on)); });
    connect(m_list, &ListSettingsSection::historyLimitChosen, this,
            [this](qint64 limit) { updateSetting(settings::historyLimitKey(), RecordValue::fromInt(limit)); });

    // Connected directly to the rows, because the list section does not forward their signals.
    const QuickFindSettingsRows *quickFind = m_list->quickFindRows();
    connect(quickFind, &QuickFindSettingsRows::shortcutEnabledChosen, this,
            [this](bool on) { updateSetting(settings::quickFindShortcutEnabledKey(), RecordValue::fromBool(on)); });
    connect(quickFind, &QuickFindSettingsRows::shortcutChosen, this, [this](const QString &key) {
        updateSetting(settings::quickFindShortcutKey(), RecordValue::fromString(key));
    });
    connect(quickFind, &QuickFindSettingsRows::countsUsageChosen, this,
            [this](bool on) { updateSetting(settings::quickFindCountsUsageKey(), RecordValue::fromBool(on)); });
}

// Sections are hidden, not destroyed, so refresh() can fill all of them whichever tab is open.
// They share one scroll area, and without the reset at the end a section would open at the offset
// left by the one before it.
void SettingsDialogView::selectTab(SettingsTab tab)
{
    m_tab = tab;
    m_tabs->setSelected(tab);
    m_cards->setVisible(tab == SettingsTab::cards);
    m_theme->setVisible(tab == SettingsTab::theme);
    m_list->setVisible(tab == SettingsTab::list);
    m_transfer->setVisible(tab == SettingsTab::transfer);
    m_panel->verticalScrollBar()->setValue(0);
}

bool SettingsDialogView::updateSetting(const QString &key, const RecordValue &value)
{
    // Stays false if the write does not get as far as the assignment, so a failed write returns
    // false.
    bool written = false;
    const bool stored = writeOrReport(m_inputs.services.notifications(), QStringLiteral("update setting failed key=") + key,
                                      QStringLiteral("Не удалось сохранить настройку."), [&] {
                                          written = SettingsWriter(*m_inputs.services.settings()).updateSetting(key, value);
                                      });
    // After a failure the controls go back to the stored value.
    if (written || !stored) {
        refresh();
    }
    return written;
}

// Fills the sections from the store, whatever was changed. The values set here must not come back
// as choices, since a choice leads through updateSetting() to this method again; the history
// slider is set with its signals blocked for that reason.
void SettingsDialogView::refresh()
{
    // This reading already covers the change a waiting timer was started for, so a second refresh
    // is not needed.
    m_refresh.stop();
    const SettingsReader reader(*m_inputs.services.settings());
    m_cards->setValues(reader.cardHeight(), reader.cardTextScale(), reader.density());
    m_theme->setValues(reader.themeMode(), reader.accentColor());
    m_list->setValues(reader.columns(), reader.autoResort(), reader.clearFiltersOnUsage(), reader.historyLimit());
    m_list->setKeyboardLayoutSearch(reader.keyboardLayoutSearch());
    // The key and switches come from the store, but the status comes from the live shortcut: a key
    // can be saved and still be refused.
    m_list->quickFindRows()->setValues(QuickFindSettings::read(*m_inputs.services.settings()),
                                       m_inputs.services.quickFindShortcut().status());
}

// Just watches: the event goes on to the base class, so the host still handles its own resize. A
// widget has its new size before the event is delivered, so fitToHost() can read it from the host.
// Once the host is destroyed, the null pointer matches no watched object.
bool SettingsDialogView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_inputs.host && event->type() == QEvent::Resize) {
        fitToHost();
    }
    return QWidget::eventFilter(watched, event);
}

void SettingsDialogView::fitToHost()
{
    // The dialog covers the host (the page under the title bar), so the host is the window it must fit.
    const QSize size = bodySize(m_inputs.host != nullptr ? m_inputs.host->size() : QSize(maximumBody));
    // Fixes the body alone; the title row and the layout's margins come on top of this size.
    m_body->setFixedSize(size);
}

// The fades receive their colour when they are created, so a new surface colour takes a new
// object. The colour in use is kept on that object as a property. The fades from buildPanel()
// carry no such property, so the first call replaces them.
void SettingsDialogView::applyThemeColors()
{
    // The fades blend into the dialog's surface, whose colour is known only inside the window.
    const QColor surface = AppTheme::color(ThemeScope::of(this).scheme.surface);
    if (m_hints != nullptr && m_hints->property("surface").value<QColor>() == surface) {
        return;
    }
    // The old fades go first, so that two sets never lie over the panel. The size and duration
    // below repeat those in buildPanel() and should change together with them.
    delete m_hints;
    m_hints = new ScrollEdgeHints(m_panel, ScrollEdgeHints::Spec{16, surface, std::chrono::milliseconds(140)}, this);
    m_hints->setProperty("surface", surface);
}

} // namespace quorvel::ui
