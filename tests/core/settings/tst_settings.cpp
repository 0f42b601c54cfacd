/*
 * Checks how settings are read from and written to a record store, including what happens to
 * stored values of the wrong type or shape. Most tests put raw RecordValues under a settings key
 * and look at what SettingsReader makes of them; others go through SettingsWriter or
 * ensureUpdateInstallId. The test functions share one temporary folder, and init() deletes the
 * store file and reopens it before each function and data row, so no test sees another's values.
 * reopen() on its own keeps the file, which lets a test check what really reached the disk.
 */
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/settings/SettingsWriter.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/storage/StoreRegistry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

class TestSettings : public QObject
{
    Q_OBJECT

private:
    // Declared first and so destroyed last: the store and the registry are released before the
    // folder is removed.
    QTemporaryDir m_dir;
    std::unique_ptr<StoreRegistry> m_registry;
    std::shared_ptr<RecordStore> m_store;

    // Starts a new registry on the same folder, so the settings are read from the file again. The
    // test's handle to the old store is dropped first, and the old registry is gone before the new
    // one is initialized and opens the store.
    void reopen()
    {
        m_store.reset();
        m_registry = std::make_unique<StoreRegistry>();
        m_registry->init(m_dir.path());
        m_store = m_registry->open(QStringLiteral("settings"));
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_registry.reset();
        // The name is the store name "settings" plus ".store". Before the first test there is no
        // such file; the failed removal is ignored on purpose of starting empty either way.
        QFile::remove(m_dir.filePath(QStringLiteral("settings.store")));
        reopen();
    }

    void freshStoreYieldsDefaults()
    {
        const SettingsReader reader(*m_store);
        QCOMPARE(reader.themeMode(), ThemeMode::system);
        QCOMPARE(reader.accentColor(), 0xFF1FB7A8u);
        QCOMPARE(reader.cardHeight(), 190.0);
        QCOMPARE(reader.cardTextScale(), 0.98);
        QCOMPARE(reader.density(), 1.0);
        QCOMPARE(reader.columns(), 0);
        QCOMPARE(reader.autoResort(), true);
        QCOMPARE(reader.clearFiltersOnUsage(), false);
        QCOMPARE(reader.historyLimit(), 200);
        QCOMPARE(reader.homeViewMode(), HomeViewMode::phrases);
        QCOMPARE(reader.keyboardLayoutSearch(), true);
        QVERIFY(reader.recentColorValues().isEmpty());
    }

    void textSettingsReadExactValuesOnly_data()
    {
        QTest::addColumn<RecordValue>("themeMode");
        QTest::addColumn<int>("expectedTheme");
        QTest::addColumn<RecordValue>("viewMode");
        QTest::addColumn<int>("expectedView");
        QTest::newRow("exact") << RecordValue::fromString(QStringLiteral("dark")) << int(ThemeMode::dark)
                               << RecordValue::fromString(QStringLiteral("images")) << int(HomeViewMode::images);
        // Names match by exact letter case, so "Dark" is an unknown name and gives the default, as
        // a value of the wrong type does.
        QTest::newRow("letter case") << RecordValue::fromString(QStringLiteral("Dark")) << int(ThemeMode::system)
                                     << RecordValue::fromString(QStringLiteral("Images"))
                                     << int(HomeViewMode::phrases);
        QTest::newRow("light") << RecordValue::fromString(QStringLiteral("light")) << int(ThemeMode::light)
                               << RecordValue::fromString(QStringLiteral("phrases")) << int(HomeViewMode::phrases);
        QTest::newRow("wrong type") << RecordValue::fromInt(2) << int(ThemeMode::system) << RecordValue::fromBool(true)
                                    << int(HomeViewMode::phrases);
    }
    void textSettingsReadExactValuesOnly()
    {
        QFETCH(RecordValue, themeMode);
        QFETCH(int, expectedTheme);
        QFETCH(RecordValue, viewMode);
        QFETCH(int, expectedView);
        m_store->put(settings::themeModeKey(), themeMode);
        m_store->put(settings::homeViewModeKey(), viewMode);
        const SettingsReader reader(*m_store);
        QCOMPARE(int(reader.themeMode()), expectedTheme);
        QCOMPARE(int(reader.homeViewMode()), expectedView);
    }

    void numbersAcceptIntegersAndWrongTypesFallBack()
    {
        // An integer widens to the floating-point card height: 230 reads as 230.0. The opposite
        // does not hold, as the history limit stored as 300.0 below is ignored and reads as the
        // default 200.
        m_store->put(settings::cardHeightKey(), RecordValue::fromInt(230));
        m_store->put(settings::densityKey(), RecordValue::fromString(QStringLiteral("1.18")));
        m_store->put(settings::accentColorKey(), RecordValue::fromString(QStringLiteral("#ff0000")));
        m_store->put(settings::historyLimitKey(), RecordValue::fromDouble(300.0));
        // Numbers and text are not converted to booleans: 0 here and "false" below both leave the
        // default true in place.
        m_store->put(settings::autoResortKey(), RecordValue::fromInt(0));
        m_store->put(settings::keyboardLayoutSearchKey(), RecordValue::fromString(QStringLiteral("false")));
        const SettingsReader reader(*m_store);
        QCOMPARE(reader.cardHeight(), 230.0);
        QCOMPARE(reader.density(), 1.0);
        QCOMPARE(reader.accentColor(), 0xFF1FB7A8u);
        QCOMPARE(reader.historyLimit(), 200);
        QCOMPARE(reader.autoResort(), true);
        QCOMPARE(reader.keyboardLayoutSearch(), true);
        // The reader made above sees this write, because it looks the value up in the store on
        // each call instead of keeping a copy.
        m_store->put(settings::keyboardLayoutSearchKey(), RecordValue::fromBool(false));
        QCOMPARE(reader.keyboardLayoutSearch(), false);
    }

    void recentColorsAreOpaqueDistinctAndAtMostTwelve()
    {
        RecordValue::List mixed;
        // The alpha byte is forced to FF before duplicates are dropped, so 0x00112233 and
        // 0x80112233 become one colour, 0xFF112233. The text entry is skipped without spoiling the
        // rest of the list.
        mixed << RecordValue::fromInt(0x00112233) << RecordValue::fromString(QStringLiteral("red"))
              << RecordValue::fromInt(0x80112233) << RecordValue::fromInt(0xFF445566);
        for (int i = 0; i < 20; ++i)
            mixed << RecordValue::fromInt(0xFF000000 + i);
        m_store->put(settings::recentColorValuesKey(), RecordValue::fromList(mixed));

        const QList<quint32> colors = SettingsReader(*m_store).recentColorValues();
        // Two colours come from the entries above and ten from the loop, 0xFF000000 to 0xFF000009;
        // the other ten do not fit.
        QCOMPARE(colors.size(), 12);
        QCOMPARE(colors.at(0), 0xFF112233u);
        QCOMPARE(colors.at(1), 0xFF445566u);
        QCOMPARE(colors.at(2), 0xFF000000u);

        m_store->put(settings::recentColorValuesKey(), RecordValue::fromString(QStringLiteral("oops")));
        QVERIFY(SettingsReader(*m_store).recentColorValues().isEmpty());
    }

    void recentColorsReading_data()
    {
        QTest::addColumn<RecordValue>("stored");
        QTest::addColumn<QList<quint32>>("expected");
        RecordValue::List mixed;
        mixed << RecordValue::fromInt(0x003B82F6) << RecordValue::fromInt(0xFF3B82F6)
              << RecordValue::fromString(QStringLiteral("0xFF112233")) << RecordValue::fromInt(5);
        QTest::newRow("alpha 0 and 0xFF of one colour, a text, 5")
            << RecordValue::fromList(mixed) << QList<quint32>{0xFF3B82F6u, 0xFF000005u};
        QTest::newRow("typed list of integers")
            << RecordValue::fromIntList({0x10203040, 0xFF203040, 0x7FFFFFFF})
            << QList<quint32>{0xFF203040u, 0xFFFFFFFFu};
        // 0x1234FF112233 is cut to 0x112233 and made opaque. For -1 all bits are set, so its low
        // 24 bits give opaque white.
        QTest::newRow("beyond 32 bits keeps the low 24")
            << RecordValue::fromIntList({0x1234FF112233ll, -1}) << QList<quint32>{0xFF112233u, 0xFFFFFFFFu};
        // A list of doubles yields nothing, even though 1.0 and 2.0 are whole numbers.
        QTest::newRow("numbers that are not integers") << RecordValue::fromDoubleList({1.0, 2.0}) << QList<quint32>{};
        // The 7 inside the inner list is not lifted out; reading goes on with the 8.
        QTest::newRow("nested list skipped")
            << RecordValue::fromList({RecordValue::fromIntList({7}), RecordValue::fromInt(8)})
            << QList<quint32>{0xFF000008u};
        QTest::newRow("an integer, not a list") << RecordValue::fromInt(0xFF3B82F6) << QList<quint32>{};
        QTest::newRow("empty list") << RecordValue::fromIntList({}) << QList<quint32>{};
    }
    void recentColorsReading()
    {
        QFETCH(RecordValue, stored);
        QFETCH(QList<quint32>, expected);
        m_store->put(settings::recentColorValuesKey(), stored);
        QCOMPARE(SettingsReader(*m_store).recentColorValues(), expected);
    }

    void recentColorsStopAtTwelveDistinct()
    {
        // Duplicates do not count towards the twelve, and reading stops at the twelfth new colour.
        QList<qint64> stored;
        // Each colour is stored twice, once opaque and once transparent. Counting raw entries
        // would stop after six colours; counting distinct ones ends with number 11, 0xFF00000B.
        for (qint64 i = 0; i < 15; ++i)
            stored << (0xFF000000 | i) << (0x00000000 | i);
        m_store->put(settings::recentColorValuesKey(), RecordValue::fromIntList(stored));
        const QList<quint32> colors = SettingsReader(*m_store).recentColorValues();
        QCOMPARE(colors.size(), 12);
        QCOMPARE(colors.last(), 0xFF00000Bu);
    }

    void pushRecentColorMovesToFrontAndKeepsTwelve()
    {
        SettingsWriter writer(*m_store);
        // Thirteen pushes overflow the list by one: it then runs from 0xFF00000C down to
        // 0xFF000001, and 0xFF000000 has dropped off the end.
        for (quint32 i = 0; i < 13; ++i)
            writer.pushRecentColorValue(0xFF000000u + i);
        writer.pushRecentColorValue(0x0000000Au); // an existing colour, given transparent
        const QList<quint32> colors = SettingsReader(*m_store).recentColorValues();
        QCOMPARE(colors.size(), 12);
        // The pushed colour is made opaque before the search for an existing entry, so 0A moves
        // from its old place to the front. Nothing else is lost: 0C is now second and 01 is still
        // last.
        QCOMPARE(colors.first(), 0xFF00000Au);
        QCOMPARE(colors.at(1), 0xFF00000Cu);
        QVERIFY(!colors.contains(0xFF000000u));
        QCOMPARE(colors.last(), 0xFF000001u);
        QCOMPARE(colors.count(0xFF00000Au), 1);
    }

    void updateSettingWritesOnlyRealChanges()
    {
        SettingsWriter writer(*m_store);
        // Listens to the columns key alone. The view has to stay in scope, since the spy is
        // attached to the object it owns.
        auto view = m_store->listenable(QSet<RecordKey>{settings::columnsKey()});
        QSignalSpy spy(view.get(), &StoreListenable::changed);
        QVERIFY(writer.updateSetting(settings::columnsKey(), RecordValue::fromInt(3)));
        // The end of the written data. If the repeated update appended even an identical frame,
        // this offset would move.
        const qint64 offset = m_store->writeOffset();
        QVERIFY(!writer.updateSetting(settings::columnsKey(), RecordValue::fromInt(3)));
        QCOMPARE(m_store->writeOffset(), offset);
        QTRY_COMPARE(spy.count(), 1);
        // Runs the event loop a little longer, so that a late second notification would be counted
        // before the final check.
        QTest::qWait(20);
        QCOMPARE(spy.count(), 1);
    }

    void installIdIsKeptOrReplaced_data()
    {
        QTest::addColumn<RecordValue>("stored");
        QTest::addColumn<bool>("kept");
        QTest::newRow("valid") << RecordValue::fromString(QStringLiteral("0123456789abcdef0123456789abcdef")) << true;
        QTest::newRow("31 digits") << RecordValue::fromString(QStringLiteral("0123456789abcdef0123456789abcde"))
                                   << false;
        QTest::newRow("upper case") << RecordValue::fromString(QStringLiteral("0123456789ABCDEF0123456789ABCDEF"))
                                    << false;
        QTest::newRow("wrong type") << RecordValue::fromInt(42) << false;
        QTest::newRow("absent") << RecordValue() << false;
    }
    void installIdIsKeptOrReplaced()
    {
        QFETCH(RecordValue, stored);
        QFETCH(bool, kept);
        // The null value stands for an absent key; storing it would test a stored null instead.
        if (!stored.isNull())
            m_store->put(settings::updateInstallIdKey(), stored);

        const QString id = ensureUpdateInstallId(*m_store);
        // For the rows that are not kept this pattern is the proof of replacement, since none of
        // their stored values match it: 31 digits, upper-case letters, a number, nothing.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(id).hasMatch());
        if (kept)
            QCOMPARE(id, stored.toString());
        // Reads the file afresh, so an id that had been returned but not stored would fail here.
        // Asking once more must then give the same id.
        reopen();
        QCOMPARE(m_store->get(settings::updateInstallIdKey()), RecordValue::fromString(id));
        QCOMPARE(ensureUpdateInstallId(*m_store), id);
    }

    void newInstallIdsDiffer()
    {
        const QString first = ensureUpdateInstallId(*m_store);
        // With the key gone a new id is made. The folder and the store are the same, so the id
        // cannot simply be derived from them.
        m_store->deleteKey(settings::updateInstallIdKey());
        QVERIFY(ensureUpdateInstallId(*m_store) != first);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
