/*
 * Checks how a window's frame and maximised state are saved, read back and fitted to the screens
 * present. Data-driven tests cover the two pure steps, reading a stored value and placing a
 * rectangle. The others drive real windows, most of them against a settings store in a temporary
 * folder: a memory object saves the window's placement there, and restore() applies a stored one
 * to a window. Window systems may apply changes late, so these tests poll with the QTRY macros.
 */
#include "core/features/transfer/json/BackupSettings.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/AppWindow.h"
#include "ui/shell/WindowGeometryMemory.h"
#include "ui/shell/WindowPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>

using namespace quorvel;
using namespace quorvel::ui;

Q_DECLARE_METATYPE(std::optional<quorvel::ui::WindowPlacement>)

namespace {

// The settings store on disk, opened again for each copy of the program a test plays.
class SettingsOnDisk
{
public:
    SettingsOnDisk() { reopen(); }

    // Closes the stores of the previous registry before a new one opens the same folder, so the
    // two never have it open together. Store pointers handed out earlier still point at the closed
    // store, so call store() again afterwards.
    void reopen()
    {
        if (m_registry)
            m_registry->closeAll();
        m_registry = std::make_unique<StoreRegistry>();
        m_registry->init(m_folder.path());
        m_store = m_registry->open(QStringLiteral("settings"));
    }

    [[nodiscard]] std::shared_ptr<RecordStore> store() const { return m_store; }
    [[nodiscard]] std::optional<RecordValue> stored() const { return m_store->get(settings::windowGeometryKey()); }

private:
    // Declared first so that it is destroyed last: the folder is removed after the store and the
    // registry have gone.
    QTemporaryDir m_folder;
    std::unique_ptr<StoreRegistry> m_registry;
    std::shared_ptr<RecordStore> m_store;
};

QRect availableArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestWindowGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A readable value is a list of five integers: x, y, width, height and a state, where 1 means
    // maximised and 0 does not.
    void storedValueIsReadStrictly_data()
    {
        QTest::addColumn<RecordValue>("value");
        QTest::addColumn<std::optional<WindowPlacement>>("expected");
        const auto list = [](QList<qint64> numbers) { return RecordValue::fromIntList(std::move(numbers)); };
        QTest::newRow("normal") << list({40, 30, 900, 600, 0})
                                << std::optional(WindowPlacement{{40, 30, 900, 600}, false});
        QTest::newRow("maximised, left of the primary screen")
            << list({-1500, 20, 800, 500, 1}) << std::optional(WindowPlacement{{-1500, 20, 800, 500}, true});
        QTest::newRow("four numbers") << list({40, 30, 900, 600}) << std::optional<WindowPlacement>();
        QTest::newRow("six numbers") << list({40, 30, 900, 600, 0, 0}) << std::optional<WindowPlacement>();
        QTest::newRow("no width") << list({40, 30, 0, 600, 0}) << std::optional<WindowPlacement>();
        QTest::newRow("negative height") << list({40, 30, 900, -600, 0}) << std::optional<WindowPlacement>();
        QTest::newRow("state other than 0 or 1") << list({40, 30, 900, 600, 2}) << std::optional<WindowPlacement>();
        // 2^40 does not fit in 32 bits and its low 32 bits are zero, so narrowing it without a
        // range check would give a believable x of 0.
        QTest::newRow("beyond any desktop")
            << list({qint64(1) << 40, 30, 900, 600, 0}) << std::optional<WindowPlacement>();
        QTest::newRow("text") << RecordValue::fromString(QStringLiteral("40,30,900,600,0"))
                              << std::optional<WindowPlacement>();
        QTest::newRow("list of doubles") << RecordValue::fromDoubleList({40, 30, 900, 600, 0})
                                         << std::optional<WindowPlacement>();
    }
    void storedValueIsReadStrictly()
    {
        QFETCH(RecordValue, value);
        QFETCH(std::optional<WindowPlacement>, expected);
        const auto placement = WindowPlacement::fromValue(value);
        QCOMPARE(placement, expected);
        // Writing an accepted placement and reading it again has to give the same placement, so
        // toValue() and fromValue() must change together.
        if (placement)
            QCOMPARE(WindowPlacement::fromValue(placement->toValue()), placement);
    }

    void placeIsKeptOnlyWhileItsCaptionCanBeReached_data()
    {
        QTest::addColumn<QRect>("remembered");
        QTest::addColumn<QRect>("expected");
        // A wide primary screen with a panel at the bottom and a second one to its right.
        QTest::newRow("on the primary screen") << QRect(100, 80, 900, 600) << QRect(100, 80, 900, 600);
        QTest::newRow("on the second screen") << QRect(2000, 100, 900, 600) << QRect(2000, 100, 900, 600);
        QTest::newRow("across both screens") << QRect(1500, 100, 900, 600) << QRect(1500, 100, 900, 600);
        // The lower edge lies at 900 + 600 = 1500, far below 1040, but the caption at y 900 is
        // still on the screen.
        QTest::newRow("bottom hangs below the screen") << QRect(100, 900, 900, 600) << QRect(100, 900, 900, 600);
        // No screen reaches x 4000, so the size is kept and centred on the fallback area: (1920 -
        // 900) / 2 = 510 and (1040 - 600) / 2 = 220.
        QTest::newRow("on a screen that is gone") << QRect(4000, 100, 900, 600) << QRect(510, 220, 900, 600);
        QTest::newRow("caption above the top edge") << QRect(100, -30, 900, 600) << QRect(510, 220, 900, 600);
        // Just 50 of the 900 pixels of width are on a screen (-850 + 900), too few to count as
        // reachable.
        QTest::newRow("only a sliver of caption in the corner")
            << QRect(-850, 100, 900, 600) << QRect(510, 220, 900, 600);
        // The size is cut to the second screen's 1280 x 1024 but the corner stays, so the right
        // edge at 3280 still passes the screen's end at 3200.
        QTest::newRow("larger than its screen") << QRect(2000, 0, 2000, 1400) << QRect(2000, 0, 1280, 1024);
        QTest::newRow("below the minimum size") << QRect(100, 80, 300, 200) << QRect(100, 80, 700, 480);
        // The size is first cut to the whole fallback area, and centring then puts the corner at
        // 0, 0.
        QTest::newRow("gone and too large for the fallback")
            << QRect(9000, 9000, 3000, 2000) << QRect(0, 0, 1920, 1040);
    }
    void placeIsKeptOnlyWhileItsCaptionCanBeReached()
    {
        QFETCH(QRect, remembered);
        QFETCH(QRect, expected);
        const QRect primary(0, 0, 1920, 1040);
        const QRect second(1920, 0, 1280, 1024);
        const WindowPlacement placement{remembered, false};
        QCOMPARE(placement.placeOn({primary, second}, primary, QSize(700, 480)), expected);
    }

    void placementSurvivesARestart_data()
    {
        QTest::addColumn<bool>("maximised");
        QTest::newRow("normal window") << false;
        // A maximised window keeps the frame it returns to when restored.
        QTest::newRow("maximised window") << true;
    }
    void placementSurvivesARestart()
    {
        QFETCH(bool, maximised);
        SettingsOnDisk settings;
        const QRect area = availableArea();
        const QRect chosen(area.x() + 37, area.y() + 23, 760, 520);
        {
            // The memory is declared after the window, so it is destroyed first, while the window
            // it was given still exists.
            AppWindow window;
            WindowGeometryMemory memory(window, settings.store());
            window.show();
            window.setGeometry(chosen);
            // The geometry may arrive late, and maximising before it has could leave a different
            // frame to be remembered.
            QTRY_COMPARE(window.geometry(), chosen);
            if (maximised) {
                window.showMaximized();
                QTRY_VERIFY(window.isMaximized());
            }
            window.close();
        }
        // Nothing waits for the save delay here, so closing the window or destroying the memory
        // must already have written the value. The default RecordValue lets a missing save be
        // compared instead of reading an empty optional.
        QCOMPARE(WindowPlacement::fromValue(settings.stored().value_or(RecordValue())),
                 WindowPlacement({chosen, maximised}));

        settings.reopen();
        AppWindow window;
        window.show();
        WindowGeometryMemory memory(window, settings.store());
        memory.restore();
        QCOMPARE(window.isMaximized(), maximised);
        // Leaving the maximised state shows whether the frame beneath it was restored too.
        window.showNormal();
        QTRY_COMPARE(window.geometry(), chosen);
    }

    void placeOffEveryScreenKeepsOnlyTheSize()
    {
        SettingsOnDisk settings;
        // These numbers are well formed, so reading accepts them and it is the placing step that
        // has to reject the position.
        settings.store()->put(settings::windowGeometryKey(), RecordValue::fromIntList({-40000, 9000, 750, 510, 0}));
        AppWindow window;
        window.show();
        WindowGeometryMemory memory(window, settings.store());
        memory.restore();
        QCOMPARE(window.size(), QSize(750, 510));
        QCOMPARE(window.geometry().center(), availableArea().center());
    }

    void movingTheWindowIsSavedAfterAPause()
    {
        SettingsOnDisk settings;
        AppWindow window;
        WindowGeometryMemory memory(window, settings.store());
        window.show();
        const QRect area = availableArea();
        window.setGeometry(area.x() + 5, area.y() + 6, 701, 481);
        // The test has not gone back to the event loop since setGeometry(), so a save waiting on a
        // timer cannot have happened yet.
        QVERIFY(!settings.stored());
        QTRY_COMPARE(WindowPlacement::fromValue(settings.stored().value_or(RecordValue())),
                     WindowPlacement({QRect(area.x() + 5, area.y() + 6, 701, 481), false}));
    }

    void closedStoreIsLeftAlone()
    {
        // An update installer closes every store before the window goes away.
        SettingsOnDisk settings;
        AppWindow window;
        WindowGeometryMemory memory(window, settings.store());
        window.show();
        settings.store()->close();
        window.move(window.pos() + QPoint(3, 3));
        window.close();
        // Waits past the save delay, so that a save still pending from the move would run against
        // the closed store during the test.
        QTest::qWait(WindowGeometryMemory::saveDelayMs + 100);
        memory.restore();
        QVERIFY(!memory.remembered());
    }

    void platformCannotShrinkTheWindowBelowItsMinimum()
    {
        // Without a window manager nothing holds the system's window to the size hints: a resize from outside
        // reaches the widget as it is.
        AppWindow window;
        window.show();
        const QRect area = availableArea();
        window.setGeometry(area.x() + 10, area.y() + 10, 760, 520);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Resizing the QWindow goes around the widget's own minimum size, which setGeometry() on
        // the widget would respect.
        window.windowHandle()->resize(500, 300);
        QTRY_COMPARE(window.size(), QSize(AppWindow::minimumWidth, AppWindow::minimumHeight));
        QTRY_COMPARE(window.windowHandle()->size(), QSize(AppWindow::minimumWidth, AppWindow::minimumHeight));
        // Each direction is limited on its own: the width of 800 is kept while the height of 300
        // is raised to the minimum.
        window.windowHandle()->resize(800, 300);
        QTRY_COMPARE(window.size(), QSize(800, AppWindow::minimumHeight));
    }

    void keyStaysOutOfTheBackup()
    {
        for (const BackupSetting &setting : backupSettingsInFileOrder())
            QVERIFY2(setting.key != settings::windowGeometryKey(), qPrintable(setting.key));
    }
};

QTEST_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
