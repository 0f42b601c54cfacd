/*
 * Checks the home screen's sizes without a window: how stored card heights and text scales resolve
 * to one of three sizes, how settings are read from a store, and how many columns a grid gets for
 * a width. The table tests come in pairs: Qt Test runs the slot ending in _data first to fill the
 * rows, then calls its partner once per row, where QFETCH reads the values by column name. No
 * state passes between tests; settingsOfTheScreen alone opens a store, in a temporary folder.
 */
#include "core/features/home/CardSizes.h"
#include "core/features/home/HomeLayoutMetrics.h"
#include "core/features/home/HomeSettings.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"

#include <QTemporaryDir>

#include <QTest>
#include <limits>

using namespace quorvel;

namespace {

// Comparisons with this value are false, so a search for the nearest size finds no winner. The
// rows that use it pin the fallback: the middle card size, or density 1.0.
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();
constexpr double infinity = std::numeric_limits<double>::infinity();

} // namespace

// Qt Test finds the tests through the meta object, so a test has to stay a private slot. Q_OBJECT
// in a .cpp file also needs the moc output included after the class.
class TestHomeLayout : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cardHeight_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("height");
        // 184 is 6 away from 190 and 34 away from 150, so rounding alone would give 190. The older
        // height has to be matched before the rounding, and the 184.5 row shows that this match
        // has no tolerance.
        QTest::newRow("older 184 is the small size, not the nearest") << 184.0 << 0 << 150.0;
        QTest::newRow("older 204") << 204.0 << 1 << 190.0;
        QTest::newRow("older 228") << 228.0 << 2 << 230.0;
        QTest::newRow("exact 150") << 150.0 << 0 << 150.0;
        QTest::newRow("exact 190") << 190.0 << 1 << 190.0;
        QTest::newRow("exact 230") << 230.0 << 2 << 230.0;
        QTest::newRow("tie between 150 and 190 goes small") << 170.0 << 0 << 150.0;
        QTest::newRow("tie between 190 and 230 goes small") << 210.0 << 1 << 190.0;
        QTest::newRow("just past the tie") << 170.5 << 1 << 190.0;
        QTest::newRow("above the largest") << 260.0 << 2 << 230.0;
        QTest::newRow("near an older height, not on it") << 184.5 << 1 << 190.0;
        QTest::newRow("zero") << 0.0 << 0 << 150.0;
        QTest::newRow("negative") << -500.0 << 0 << 150.0;
        QTest::newRow("not a number falls back") << notANumber << 1 << 190.0;
        QTest::newRow("infinity is the largest") << infinity << 2 << 230.0;
        QTest::newRow("minus infinity is the smallest") << -infinity << 0 << 150.0;
    }
    void cardHeight()
    {
        QFETCH(double, stored);
        QFETCH(int, index);
        QFETCH(double, height);
        QCOMPARE(CardSizes::resolveCardHeightIndex(stored), index);
        QCOMPARE(CardSizes::resolveCardHeight(stored), height);
    }

    void cardTextScale_data()
    {
        QTest::addColumn<double>("stored");
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("scale");
        QTest::newRow("exact small") << 0.84 << 0 << 0.84;
        QTest::newRow("exact default") << 0.98 << 1 << 0.98;
        QTest::newRow("exact large") << 1.16 << 2 << 1.16;
        QTest::newRow("one is nearest the default") << 1.0 << 1 << 0.98;
        // 1.08 is 0.10 away from 0.98 and 0.08 away from 1.16; the sizes change over at 1.07.
        QTest::newRow("closer to the large") << 1.08 << 2 << 1.16;
        QTest::newRow("far below") << 0.1 << 0 << 0.84;
        QTest::newRow("far above") << 3.0 << 2 << 1.16;
        QTest::newRow("not a number falls back") << notANumber << 1 << 0.98;
    }
    void cardTextScale()
    {
        QFETCH(double, stored);
        QFETCH(int, index);
        QFETCH(double, scale);
        QCOMPARE(CardSizes::resolveCardTextScaleIndex(stored), index);
        QCOMPARE(CardSizes::resolveCardTextScale(stored), scale);
    }

    // Stored sizes show as one of the three card sizes; absent keys fall back to the screen's defaults.
    void settingsOfTheScreen()
    {
        // Declared before the registry and therefore destroyed after it, so the folder is not
        // removed while the registry still exists.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        StoreRegistry registry;
        registry.init(folder.path());
        const std::shared_ptr<RecordStore> store = registry.open(QStringLiteral("settings"));
        const SettingsReader reader(*store);

        const HomeSettings defaults = HomeSettings::read(reader);
        QCOMPARE(defaults.cardHeight, 190.0);
        QCOMPARE(defaults.cardTextScale, 0.98);
        QCOMPARE(defaults.density, 1.0);
        QCOMPARE(defaults.columns, 0);
        QVERIFY(defaults.autoResort);
        QVERIFY(!defaults.clearFiltersOnUsage);
        QCOMPARE(defaults.historyLimit, 200);
        QCOMPARE(defaults.viewMode, HomeViewMode::phrases);

        // Stored as an integer although the height is resolved as a double, so reading has to
        // convert it.
        store->put(settings::cardHeightKey(), RecordValue::fromInt(184));
        store->put(settings::cardTextScaleKey(), RecordValue::fromDouble(1.1));
        store->put(settings::densityKey(), RecordValue::fromDouble(0.9));
        store->put(settings::columnsKey(), RecordValue::fromInt(3));
        store->put(settings::autoResortKey(), RecordValue::fromBool(false));
        store->put(settings::homeViewModeKey(), RecordValue::fromString(QStringLiteral("images")));
        // The reader was made before the puts, so its second read must see the store's present
        // records. 1.1 becomes 1.16, being 0.06 away from it and 0.12 from 0.98.
        const HomeSettings stored = HomeSettings::read(reader);
        QCOMPARE(stored.cardHeight, 150.0);
        QCOMPARE(stored.cardTextScale, 1.16);
        QCOMPARE(stored.density, 0.9);
        QCOMPARE(stored.columns, 3);
        QVERIFY(!stored.autoResort);
        QCOMPARE(stored.viewMode, HomeViewMode::images);
    }

    void scaledMargins()
    {
        const HomeLayoutMetrics metrics(1.25);
        // Density 1.25 turns the base sizes 14, 16 and 12 into 17.5, 20 and 15. The bottom margin
        // adds its argument unscaled.
        QCOMPARE(metrics.cardPadding(), 17.5);
        QCOMPARE(metrics.gridMargin(), 20.0);
        QCOMPARE(metrics.spacing(), 15.0);
        QCOMPARE(metrics.gridBottomMargin(10), 20.0 + 110.0 + 10.0);

        // A density that is no positive number would turn every size into nonsense.
        for (const double broken : {0.0, -1.0, notANumber, infinity}) {
            // Infinity is greater than zero, so a test for positive values alone would let it
            // through.
            QCOMPARE(HomeLayoutMetrics(broken).density(), 1.0);
        }
    }

    void phraseColumns_data()
    {
        QTest::addColumn<double>("density");
        QTest::addColumn<double>("width");
        // Qt Test checks the type of a value streamed into a row, so the literals need the
        // qint64() cast; a bare 0 is an int.
        QTest::addColumn<qint64>("setting");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        // floor(1000 / 360) = 2, and 3 would fit.
        QTest::newRow("automatic at 1000") << 1.0 << 1000.0 << qint64(0) << 2 << 478.0;
        // floor((1000 - 32 + 12) / 252) = 3 fit.
        QTest::newRow("setting 4 at 1000 fits 3") << 1.0 << 1000.0 << qint64(4) << 3 << 944.0 / 3;
        QTest::newRow("setting 1") << 1.0 << 1000.0 << qint64(1) << 1 << 968.0;
        QTest::newRow("negative setting is automatic") << 1.0 << 1000.0 << qint64(-3) << 2 << 478.0;
        // One tile gets the width less both margins, 719 - 32 = 687. At 720 two tiles share 688
        // less a gap of 12, so 338 each.
        QTest::newRow("automatic just below two columns") << 1.0 << 719.0 << qint64(0) << 1 << 687.0;
        QTest::newRow("automatic at two columns") << 1.0 << 720.0 << qint64(0) << 2 << 338.0;
        // floor(2000 / 360) = 5, clamped to 4.
        QTest::newRow("never more than four") << 1.0 << 2000.0 << qint64(0) << 4 << 483.0;
        QTest::newRow("huge setting") << 1.0 << 2000.0 << qint64(1000000) << 4 << 483.0;
        // Fit: (1000 - 40 + 15) / 255 = 3.8; wanted 4, 3 fit.
        QTest::newRow("density widens margins") << 1.25 << 1000.0 << qint64(4) << 3 << 310.0;
        // (100 - 32 + 12) / 252 is below one, so the count has to be raised to 1.
        QTest::newRow("too narrow for one still shows one") << 1.0 << 100.0 << qint64(3) << 1 << 68.0;
        // Subtracting the margins from 0 would give a tile of -32, so the width must stop at 0.
        QTest::newRow("no width yet") << 1.0 << 0.0 << qint64(0) << 1 << 0.0;
        QTest::newRow("unbounded width") << 1.0 << infinity << qint64(0) << 1 << 0.0;
    }
    void phraseColumns()
    {
        QFETCH(double, density);
        QFETCH(double, width);
        QFETCH(qint64, setting);
        QFETCH(int, columns);
        QFETCH(double, tileWidth);
        const GridColumns grid = HomeLayoutMetrics(density).phraseColumns(width, setting, 230);
        QCOMPARE(grid.count, columns);
        QCOMPARE(grid.tileWidth, tileWidth);
        QCOMPARE(grid.tileHeight, 230.0);
    }

    void imageColumns_data()
    {
        QTest::addColumn<double>("density");
        QTest::addColumn<double>("width");
        QTest::addColumn<qint64>("setting");
        QTest::addColumn<int>("columns");
        QTest::addColumn<double>("tileWidth");
        // floor(1000 / 220) = 4 columns would be 233 wide, above 210, so one more: 184.
        QTest::newRow("automatic at 1000") << 1.0 << 1000.0 << qint64(0) << 5 << 184.0;
        QTest::newRow("a smaller setting changes nothing") << 1.0 << 1000.0 << qint64(2) << 5 << 184.0;
        // For images the setting is a minimum: automatic gives 5 columns, so 2 is ignored and 7 is
        // taken.
        QTest::newRow("a larger setting adds columns") << 1.0 << 1000.0 << qint64(7) << 7 << (968.0 - 72.0) / 7;
        QTest::newRow("setting above twelve") << 1.0 << 1000.0 << qint64(40) << 12 << (968.0 - 132.0) / 12;
        // floor(700 / 220) = 3: (668 - 24) / 3 = 214.7 > 210, so 4 of 158.
        QTest::newRow("minimum window width") << 1.0 << 700.0 << qint64(0) << 4 << 158.0;
        // At 3 columns exactly 210 wide: not above 210, so it stays.
        QTest::newRow("tile of exactly 210 stays") << 1.0 << 686.0 << qint64(0) << 3 << 210.0;
        // floor(10000 / 220) = 45 is cut to twelve. The tiles are then about 820 wide, so the
        // maximum outranks the limit of 210.
        QTest::newRow("wide grid stops at twelve") << 1.0 << 10000.0 << qint64(0) << 12 << (9968.0 - 132.0) / 12;
        QTest::newRow("narrow grid keeps one") << 1.0 << 150.0 << qint64(0) << 1 << 118.0;
        QTest::newRow("no width yet") << 1.0 << 0.0 << qint64(0) << 1 << 0.0;
        // Margins 32 and spacing 24: 4 columns would be 216 wide, so 5 of 168.
        QTest::newRow("density 2") << 2.0 << 1000.0 << qint64(0) << 5 << 168.0;
    }
    void imageColumns()
    {
        QFETCH(double, density);
        QFETCH(double, width);
        QFETCH(qint64, setting);
        QFETCH(int, columns);
        QFETCH(double, tileWidth);
        const GridColumns grid = HomeLayoutMetrics(density).imageColumns(width, setting);
        QCOMPARE(grid.count, columns);
        QCOMPARE(grid.tileWidth, tileWidth);
        // The extra 60 does not grow with the density, and neither does the limit of 210: at
        // density 2 a tile of 216 already asks for one more column.
        QCOMPARE(grid.tileHeight, tileWidth + 60);
    }
};

// Starts a QCoreApplication only, so the tests run without a display.
QTEST_GUILESS_MAIN(TestHomeLayout)
#include "tst_home_layout.moc"
