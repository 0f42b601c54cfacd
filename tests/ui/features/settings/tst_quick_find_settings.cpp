/*
 * Opens the settings dialog through a fixture and checks its quick-find rows in both directions.
 * Values put in the store, or a status set on the shared shortcut state, must show up in the rows;
 * clicks and typed keys must end up in the store. Each test builds its own fixture, stores what
 * the opening should find, calls open(), and then reaches the rows through the list section.
 */
#include "SettingsDialogFixture.h"
#include "core/features/quickfind/GlobalShortcutState.h"
#include "core/settings/SettingsKeys.h"
#include "ui/features/settings/dialog/ListSettingsSection.h"
#include "ui/features/settings/dialog/QuickFindSettingsRows.h"
#include "ui/features/settings/dialog/SettingsSwitch.h"
#include "ui/features/settings/dialog/ToggleWithNoteRow.h"

#include <QKeySequenceEdit>
#include <QLabel>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;
using quorvel::test::click;
using quorvel::test::SettingsDialogFixture;

// The quick-find rows of the list section: what they show of the store and of the shortcut's fate, and what they
// write.
class TestQuickFindSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showTheStoredValues()
    {
        SettingsDialogFixture fixture;
        fixture.settings()->put(settings::quickFindShortcutKey(),
                                RecordValue::fromString(QStringLiteral("Ctrl+Alt+K")));
        fixture.settings()->put(settings::quickFindCountsUsageKey(), RecordValue::fromBool(false));
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        // The dialog opens on the cards tab, and isVisible() is true only when the ancestors are
        // shown too, so the list tab has to be chosen first.
        view->selectTab(SettingsTab::list);
        const QuickFindSettingsRows *rows = view->listSection()->quickFindRows();
        QVERIFY(rows->isVisible());
        QCOMPARE(rows->keyEdit()->keySequence(), QKeySequence(QStringLiteral("Ctrl+Alt+K")));
        // Nothing was stored for the enabled switch, so this checks its default: the shortcut is
        // on, and the key field can therefore be edited.
        QVERIFY(rows->shortcutRow()->toggle()->isChecked());
        QVERIFY(rows->keyEdit()->isEnabled());
        QVERIFY(!rows->countsUsageRow()->toggle()->isChecked());
    }

    void statusLineFollowsTheShortcut_data()
    {
        QTest::addColumn<GlobalShortcutStatus>("status");
        QTest::addColumn<QString>("mustContain");
        QTest::newRow("active") << GlobalShortcutStatus::active << QStringLiteral("в любом окне");
        QTest::newRow("taken") << GlobalShortcutStatus::taken << QStringLiteral("занято другой программой");
        // This row and the "off" row expect the same fragment, so neither status may serve as the
        // other's starting point; both start from "taken".
        QTest::newRow("unavailable names the command")
            << GlobalShortcutStatus::unavailable << QStringLiteral("quorvel --quick-find");
        QTest::newRow("off names the command") << GlobalShortcutStatus::off << QStringLiteral("quorvel --quick-find");
        QTest::newRow("a key that cannot be set")
            << GlobalShortcutStatus::unsupportedKey << QStringLiteral("нельзя назначить");
    }
    void statusLineFollowsTheShortcut()
    {
        QFETCH(GlobalShortcutStatus, status);
        QFETCH(QString, mustContain);
        SettingsDialogFixture fixture;
        GlobalShortcutState &state = fixture.shell.services->quickFindShortcut();
        // Another state first, so that the one under test arrives as a change while the dialog is open.
        state.setStatus(status == GlobalShortcutStatus::taken ? GlobalShortcutStatus::unsupportedKey
                                                              : GlobalShortcutStatus::taken);
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        const QLabel *line = view->listSection()->quickFindRows()->statusLine();
        // Without this check the wait below could pass on text that was there from the start, and
        // a missed update would go unnoticed.
        QVERIFY(!line->text().contains(mustContain));
        state.setStatus(status);
        QTRY_VERIFY2(line->text().contains(mustContain), qPrintable(line->text()));
    }

    void choicesWriteTheirKeys()
    {
        SettingsDialogFixture fixture;
        SettingsDialogView *view = fixture.open();
        QVERIFY(view != nullptr);
        view->selectTab(SettingsTab::list);
        QuickFindSettingsRows *rows = view->listSection()->quickFindRows();

        // Nothing is stored yet, so a false after one click also shows that the switch starts on.
        click(rows->countsUsageRow()->toggle());
        QCOMPARE(*fixture.settings()->get(settings::quickFindCountsUsageKey()), RecordValue::fromBool(false));

        // A chord typed into the key field, then a moment without keys, chooses it.
        rows->keyEdit()->setFocus();
        QTest::keyClick(rows->keyEdit(), Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
        // Comparing optionals lets the polling run while the key is still absent; dereferencing
        // get() before the first write would be undefined.
        QTRY_COMPARE(fixture.settings()->get(settings::quickFindShortcutKey()),
                     std::optional(RecordValue::fromString(QStringLiteral("Ctrl+Shift+K"))));

        // The switch has a key of its own, apart from the chord's, which is why turning it off can
        // leave the chord alone.
        click(rows->shortcutRow()->toggle());
        QCOMPARE(*fixture.settings()->get(settings::quickFindShortcutEnabledKey()), RecordValue::fromBool(false));
        // Off keeps the chosen key, and the key field waits until the shortcut is on again.
        QCOMPARE(rows->keyEdit()->keySequence(), QKeySequence(QStringLiteral("Ctrl+Shift+K")));
        QVERIFY(!rows->keyEdit()->isEnabled());
    }
};

// QTEST_MAIN supplies the application object that widgets need. The moc include after it is
// required because a Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TestQuickFindSettings)
#include "tst_quick_find_settings.moc"
