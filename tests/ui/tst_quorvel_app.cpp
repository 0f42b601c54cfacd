/*
 * Tests the QuorvelApp main window against services from a ShellFixture: how stored settings
 * become the theme, when the update service starts, and what the hooks captured by the fixture do.
 * Tests act from outside by writing settings, calling a captured hook or taking the dialog lock,
 * then look at the window, its title bar or the services. The fixture is declared before the app
 * in each test, so the services outlive the window that uses them.
 */
#include "ShellFixture.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/theme/ThemeScope.h"
#include "ui/titlebar/WindowsTitleBar.h"

#include <QSignalSpy>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

void put(test::ShellFixture &fixture, const QString &key, const RecordValue &value)
{
    fixture.services->settings()->put(RecordKey(key), value);
}

// Describes an available update whose version text is passed on untouched, so tests can hand in
// blanks and padding.
UpdateInfo releaseInfo(const QString &version)
{
    UpdateInfo info;
    info.latestVersion = version;
    info.hasUpdate = true;
    return info;
}

} // namespace

class TestQuorvelApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void themeFollowsOnlyThemeSettings()
    {
        test::ShellFixture fixture;
        put(fixture, settings::themeModeKey(), RecordValue::fromString(QStringLiteral("light")));
        QuorvelApp app(*fixture.services);
        QCOMPARE(app.themeMode(), ThemeMode::light);
        QVERIFY(!ThemeScope::of(app.titleBar()).isDark());
        // The spy starts after construction, so the first theme is not counted. The counts below
        // add up over the whole test.
        QSignalSpy rebuilt(&app, &QuorvelApp::themeRebuilt);

        // Unrelated settings, and a theme text that only differs in case, change nothing.
        put(fixture, settings::columnsKey(), RecordValue::fromInt(3));
        put(fixture, settings::homeViewModeKey(), RecordValue::fromString(QStringLiteral("images")));
        put(fixture, settings::themeModeKey(), RecordValue::fromString(QStringLiteral("light")));
        // Gives a queued rebuild time to happen; checking at once would pass even if one were on
        // its way.
        QTest::qWait(50);
        QCOMPARE(rebuilt.count(), 0);

        put(fixture, settings::themeModeKey(), RecordValue::fromString(QStringLiteral("dark")));
        QTRY_COMPARE(rebuilt.count(), 1);
        QCOMPARE(app.themeMode(), ThemeMode::dark);
        QVERIFY(ThemeScope::of(app.titleBar()).isDark());

        put(fixture, settings::accentColorKey(), RecordValue::fromInt(0xFF3366CC));
        QTRY_COMPARE(rebuilt.count(), 2);
        QCOMPARE(app.accentColor(), Argb(0xFF3366CC));
        QCOMPARE(ThemeScope::of(app.titleBar()).scheme.primary, Argb(0xFF3366CC));

        // Mode texts are matched with their case: "Dark" is not "dark", so the mode falls back to
        // system. The mode has changed, so this is the third rebuild.
        put(fixture, settings::themeModeKey(), RecordValue::fromString(QStringLiteral("Dark")));
        QTRY_COMPARE(rebuilt.count(), 3);
        QCOMPARE(app.themeMode(), ThemeMode::system);
    }

    void accentThatIsNoIntegerFallsBack_data()
    {
        QTest::addColumn<RecordValue>("stored");
        QTest::newRow("text") << RecordValue::fromString(QStringLiteral("0xFF3366CC"));
        // 4281558732 is 0xFF3366CC as a double. The value would fit, but only a record stored as
        // an integer is accepted, so the fallback accent is still expected.
        QTest::newRow("number") << RecordValue::fromDouble(4281558732.0);
        QTest::newRow("boolean") << RecordValue::fromBool(true);
    }
    void accentThatIsNoIntegerFallsBack()
    {
        QFETCH(RecordValue, stored);
        test::ShellFixture fixture;
        put(fixture, settings::accentColorKey(), stored);
        QCOMPARE(QuorvelApp::readAccentColor(*fixture.services->settings()), Argb(0xFF1FB7A8));
    }

    void updateServiceStartsAfterTheFirstFrame()
    {
        test::ShellFixture fixture;
        QuorvelApp app(*fixture.services);
        QSignalSpy painted(&app, &QuorvelApp::firstFramePainted);
        // The event loop runs while the window is still hidden, which shows that the start depends
        // on painting and not on time passing.
        QTest::qWait(20);
        QVERIFY(!app.isUpdateServiceStarted());
        app.resize(900, 600);
        app.show();
        QTRY_COMPARE(painted.count(), 1);
        QVERIFY(app.isUpdateServiceStarted());
        // The search field does not take the focus at start, so its hint shows.
        QVERIFY(!app.titleBar()->findChild<QWidget *>(QStringLiteral("titleBarSearchEditor"))->hasFocus());
        // The main screen lies under the bar, which spans the top 36 pixels.
        QCOMPARE(app.titleBar()->geometry(), QRect(0, 0, 900, 36));
        // The page area takes what the bar leaves: 600 - 36 = 564 pixels.
        QCOMPARE(app.pageHost()->geometry(), QRect(0, 36, 900, 564));
        // A later repaint must not report a first frame again.
        app.update();
        QTest::qWait(20);
        QCOMPARE(painted.count(), 1);
    }

    void updateReadyIsAnnouncedOncePerVersion()
    {
        test::ShellFixture fixture;
        QuorvelApp app(*fixture.services);
        // The hooks are an optional, so this check has to come before the dereference below.
        QVERIFY(fixture.capturedHooks.has_value());
        const auto &announce = fixture.capturedHooks->onUpdateReady;
        const SnackUiStateValue &notices = fixture.services->notifications().state();

        // A version that is blank after trimming announces nothing.
        announce(releaseInfo(QStringLiteral("   ")));
        QVERIFY(!notices.value().persistentMessage.has_value());

        announce(releaseInfo(QStringLiteral(" 1.4.0 ")));
        // The padded text before was trimmed, so this counts as the same version and must not add
        // a second notice.
        announce(releaseInfo(QStringLiteral("1.4.0")));
        QCOMPARE(notices.value().persistentMessage,
                 QStringLiteral("Обновление v1.4.0 скачано. Нажмите значок обновления в шапке, чтобы установить."));
        fixture.services->notifications().closeCurrent();
        // Closing one notice leaves none, which proves that the repeat was not waiting behind it.
        QVERIFY(!notices.value().persistentMessage.has_value());
    }

    void prepareForExitClosesTheStores()
    {
        test::ShellFixture fixture;
        QuorvelApp app(*fixture.services);
        QVERIFY(fixture.services->settings()->isOpen());
        // The task is kept in a local while QTRY_VERIFY runs the event loop, so the work can
        // finish before the store is checked.
        QCoro::Task<void> prepare = fixture.capturedHooks->prepareForExit();
        QTRY_VERIFY(prepare.isReady());
        QVERIFY(!fixture.services->settings()->isOpen());
    }

    void dialogFlagIsSharedWithTheTitleBar()
    {
        test::ShellFixture fixture;
        QuorvelApp app(*fixture.services);
        app.show();
        // The hold stays in scope until the search field has been checked, and the field must be
        // disabled without waiting for the event loop.
        std::optional<DialogOpenFlag::Hold> hold = fixture.services->dialogLock().tryHold();
        QVERIFY(hold.has_value());
        QVERIFY(!app.titleBar()->findChild<QWidget *>(QStringLiteral("titleBarSearchField"))->isEnabled());
    }
};

QTEST_MAIN(TestQuorvelApp)
#include "tst_quorvel_app.moc"
