/*
 * Runs the program's start-up inside the test process and compares its outcome, the window's
 * content, the lock files and the session log. The data override is set once for the whole run,
 * while the store folder is removed before each test, so stores are absent until a test writes or
 * opens them. The log is not cleared between tests, so text found in it may come from an earlier
 * one; where that matters, counts are taken before and after. A second registry in the same
 * process plays the other copy of the program, holding a lock that the tested registry then fails
 * to get.
 */
#include "StoreFileBytes.h"
#include "app/AppBootstrap.h"
#include "app/BackgroundStoreOpening.h"
#include "app/RunningCopyWakeUp.h"
#include "app/ToolkitTranslations.h"
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/common/Errors.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/AppWindow.h"
#include "ui/startup/LockFailureContent.h"
#include "ui/startup/LockFailureScreen.h"

#include <QApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace quorvel;

// Qt Test calls the private slots in the order they are declared, and some log checks depend on
// that order.
class TestStartup : public QObject
{
    Q_OBJECT

private:
    // Deletes its folder when the test object is destroyed, and the data folder below it goes too.
    QTemporaryDir m_root;
    // The plain path, without the blanks that initTestCase puts around it in the environment.
    QString m_dataDir;

    // The name is used as given. Files are lower case while the registry is asked for mixed case:
    // opening "tagsBox" locks "tagsbox.lock".
    QString storeFile(const QString &name) const { return m_dataDir + QStringLiteral("/db/") + name; }

    // A missing or unreadable file gives empty bytes, so comparing the result with non-empty bytes
    // also proves that the file is there.
    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // By default a failed QVERIFY returns from this helper only: the test is marked as failed but
    // its next lines still run.
    static void writeAll(const QString &path, const QByteArray &bytes)
    {
        // Needed because init() has removed the store folder, and opening a file for writing does
        // not create its parent.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // What an opening handed back; QCoro::waitFor would hang on an opening that has already finished.
    struct Awaited
    {
        // Once done is true, either stores or error is set, not both. Both stay empty while the
        // opening is still running.
        std::optional<OpenedStores> stores;
        std::exception_ptr error;
        bool done = false;
    };
    // Both arguments are references kept across the suspension, so the opening and the result must
    // outlive the returned task; callers declare them before it. The callers poll done with
    // QTRY_VERIFY, whose event loop lets the coroutine resume.
    static QCoro::Task<void> collect(BackgroundStoreOpening &opening, Awaited &out)
    {
        try {
            QCoro::Task<OpenedStores> task = opening.stores();
            out.stores = co_await std::move(task);
        } catch (...) {
            // The tests never await the collecting task, so an exception that left this coroutine
            // would not reach them. Kept here, it can be rethrown and its type checked.
            out.error = std::current_exception();
        }
        // Set last and on both paths, so a caller that sees it can read the result at once.
        out.done = true;
    }

    // Reads the whole log written so far. Without a log file the text is empty, so a check that
    // something is absent passes while a check that it is present fails.
    static QString sessionLog()
    {
        const auto path = AppLogger::logFilePath();
        return path ? QString::fromUtf8(readAll(*path)) : QString();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_dataDir = m_root.filePath(QStringLiteral("data"));
        // The blanks and the tab make every test depend on trimming: an untrimmed override would
        // put the stores somewhere other than storeFile() looks. The variable is set before the
        // logger starts because the log folder lies under the same data folder.
        qputenv("FERL_DATA_DIR", (QStringLiteral("  ") + m_dataDir + QStringLiteral(" \t")).toUtf8());
        AppLogger::init();
    }

    // Runs before each test function and each data row. Only the store folder goes; the log stays,
    // and a folder that does not exist yet is no error.
    void init()
    {
        QDir(m_dataDir + QStringLiteral("/db")).removeRecursively();
    }

    // A value of blanks counts as unset, just like an empty one. Only outer blanks are cut: "
    // /tmp/ferl data  " keeps its inner space and gives "/tmp/ferl data/db".
    void storeFolderFollowsTheDataOverride_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("usesOverride");
        QTest::newRow("blanks around") << QByteArray("  /tmp/ferl data  ") << true;
        QTest::newRow("blanks only") << QByteArray("   ") << false;
        QTest::newRow("empty") << QByteArray("") << false;
    }
    void storeFolderFollowsTheDataOverride()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, usesOverride);
        const QByteArray saved = qgetenv("FERL_DATA_DIR");
        qputenv("FERL_DATA_DIR", value);
        const QString folder = StorageBootstrap::resolveStoreFolder();
        // Restored before the comparisons, because a failing QCOMPARE returns at once and would
        // leave the later tests on the wrong folder. The variable belongs to the whole process.
        qputenv("FERL_DATA_DIR", saved);
        if (usesOverride)
            QCOMPARE(QDir::fromNativeSeparators(folder), QStringLiteral("/tmp/ferl data/db"));
        else
            QCOMPARE(folder, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    }

    // The registry is still alive during the checks, so the lock files must exist beside the
    // stores.
    void freshFolderOpensEveryStore()
    {
        ui::AppWindow window;
        StoreRegistry registry;
        QCOMPARE(startApplication(window, registry), StartOutcome::running);
        QCOMPARE(window.content()->objectName(), QStringLiteral("quorvelAppRoot"));
        for (const char *name : {"phrasesbox", "tagsbox", "imagesbox", "imagefiltersbox", "migrationmetabox",
                                 "labelsbox", "settings"}) {
            QVERIFY2(QFile::exists(storeFile(QString::fromLatin1(name) + QStringLiteral(".store"))), name);
            QVERIFY2(QFile::exists(storeFile(QString::fromLatin1(name) + QStringLiteral(".lock"))), name);
        }
        QVERIFY(sessionLog().contains(QStringLiteral("[INFO] [app] run application")));
    }

    void undecodableRecordShowsTheStartupErrorScreenAndKeepsTheFile()
    {
        // Type tag 200 names no codec: the frame is intact, so this is damage the store must not cut off.
        const QByteArray bytes = test::intactFrame("a", QByteArray(1, char(200)));
        // Written before the start, so the phrases store meets an existing file instead of
        // creating one.
        writeAll(storeFile(QStringLiteral("phrasesbox.store")), bytes);

        ui::AppWindow window;
        StoreRegistry registry;
        QCOMPARE(startApplication(window, registry), StartOutcome::dataError);
        auto *screen = qobject_cast<ui::LockFailureScreen *>(window.content());
        QVERIFY(screen != nullptr);
        QCOMPARE(screen->content().title, QStringLiteral("Не удалось открыть данные"));
        QCOMPARE(screen->content().details, QStringLiteral("Лог: ") + AppLogger::logDirPath());
        // Compared byte for byte: a failed opening may neither shorten nor rewrite the user's
        // file.
        QCOMPARE(readAll(storeFile(QStringLiteral("phrasesbox.store"))), bytes);
        // The failed start must give back the lock it took, or the next start would report a
        // running copy instead of the damage.
        QVERIFY(!QFile::exists(storeFile(QStringLiteral("phrasesbox.lock"))));
        // Searches the whole log, so this test has to stay ahead of those that provoke a lock
        // failure on purpose.
        QVERIFY(!sessionLog().contains(QStringLiteral("lock file detected")));
    }

    void lockHeldElsewhereShowsTheLockScreenOnlyWhenNobodyAnswers()
    {
        StoreRegistry holder;
        holder.init(m_dataDir + QStringLiteral("/db"));
        // Only the tags store is held. Phrases are opened before it, so the start fails halfway
        // with one store already open and has to undo that.
        const auto held = holder.open(QStringLiteral("tagsBox"));

        ui::AppWindow window;
        StoreRegistry registry;
        QCOMPARE(startApplication(window, registry), StartOutcome::heldByAnotherCopy);
        // Nothing yet: the copy that holds the stores may answer and show its own window instead.
        QVERIFY(window.content() == nullptr);
        QVERIFY(sessionLog().contains(QStringLiteral("[WARNING] [storage] lock file detected")));
        // The store opened before the failure was closed again, and the holder still has its lock.
        QVERIFY(!QFile::exists(storeFile(QStringLiteral("phrasesbox.lock"))));
        QVERIFY(QFile::exists(storeFile(QStringLiteral("tagsbox.lock"))));
        QVERIFY(held->isOpen());

        // The holder here has no beacon: nobody answers, and the lock screen follows.
        handOverToRunningCopy(window, m_dataDir + QStringLiteral("/db"), HandOverRequest::show);
        // Waits longer than the hand-over itself does: its answer timeout plus five seconds for
        // building the screen. A shorter limit would fail while an answer is still being awaited.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<ui::LockFailureScreen *>(window.content()) != nullptr,
                                 RunningCopyWakeUp::answerTimeoutMs + 5000);
        const auto *screen = qobject_cast<ui::LockFailureScreen *>(window.content());
        QCOMPARE(screen->content().title, QStringLiteral("Приложение уже запущено"));
        // The test never shows the window itself, so the hand-over must have done it.
        QVERIFY(window.isVisible());
        QVERIFY(sessionLog().contains(QStringLiteral("[WARNING] [app] running copy did not answer")));
    }

    void failureScreenWearsTheStoredTheme_data()
    {
        QTest::addColumn<QString>("themeMode");
        // Accents are ARGB values with the top byte set, too large for a signed 32-bit number:
        // 0xFFE11D48 is 4292943176. Hence the 64-bit column.
        QTest::addColumn<qint64>("accent");
        QTest::addColumn<bool>("damagedSettings");
        // An invalid colour means that the row expects no particular background.
        QTest::addColumn<QColor>("background");
        QTest::addColumn<QColor>("primary");
        QTest::newRow("dark, own accent")
            << QStringLiteral("dark") << qint64(0xFFE11D48) << false << QColor(0xFF2B2D31) << QColor(0xFFE11D48);
        QTest::newRow("light, own accent")
            << QStringLiteral("light") << qint64(0xFF3B82F6) << false << QColor(0xFFF1F3F7) << QColor(0xFF3B82F6);
        // A settings file that cannot be read gives the default accent; the brightness then follows the system.
        QTest::newRow("unreadable settings")
            << QStringLiteral("dark") << qint64(0xFFE11D48) << true << QColor() << QColor(0xFF1FB7A8);
    }
    void failureScreenWearsTheStoredTheme()
    {
        QFETCH(QString, themeMode);
        QFETCH(qint64, accent);
        QFETCH(bool, damagedSettings);
        QFETCH(QColor, background);
        QFETCH(QColor, primary);
        // The running copy holds the settings while the screen reads them.
        StoreRegistry holder;
        holder.init(m_dataDir + QStringLiteral("/db"));
        const auto settings = holder.open(QStringLiteral("settings"));
        settings->put(RecordKey(QStringLiteral("themeMode")), RecordValue::fromString(themeMode));
        settings->put(RecordKey(QStringLiteral("accentColor")), RecordValue::fromInt(accent));
        // The bad record is appended behind the two good ones while the holder has the store open.
        // The expected default accent shows that one undecodable record discards the values read
        // before it as well.
        if (damagedSettings) {
            QFile file(storeFile(QStringLiteral("settings.store")));
            QVERIFY(file.open(QIODevice::Append));
            file.write(test::intactFrame("x", QByteArray(1, char(200))));
        }

        ui::AppWindow window;
        // The holder still has the settings lock here, so the theme must be read without taking
        // that lock.
        showFailureScreen(window, ui::LockFailureContent::lockFailure(), m_dataDir + QStringLiteral("/db"));
        window.show();
        // Sizes and positions checked below are only settled once the window is laid out and on
        // screen.
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *screen = qobject_cast<ui::LockFailureScreen *>(window.content());
        QVERIFY(screen != nullptr);
        if (background.isValid())
            QCOMPARE(screen->palette().color(QPalette::Window), background);
        QCOMPARE(screen->palette().color(QPalette::Highlight), primary);
        QCOMPARE(QApplication::font().family(), QStringLiteral("Roboto"));
        const auto *title = window.findChild<QLabel *>(QStringLiteral("lockFailureTitle"));
        const auto *message = window.findChild<QLabel *>(QStringLiteral("lockFailureMessage"));
        QVERIFY(title != nullptr && message != nullptr);
        // fontInfo() describes the font really used, not the one asked for, so a substituted font
        // is measured too.
        QVERIFY(title->fontInfo().pixelSize() > message->fontInfo().pixelSize());

        // A notice, not the program's window: narrow, and tall enough for the button below the texts.
        QVERIFY2(window.width() <= 600, qPrintable(QString::number(window.width())));
        QVERIFY2(window.height() < ui::AppWindow::minimumHeight + 100, qPrintable(QString::number(window.height())));
        const auto *button = window.findChild<QPushButton *>(QStringLiteral("lockFailureCloseButton"));
        QVERIFY(button != nullptr);
        // Maps the button's lower edge into window coordinates: a button 30 high at y 200 ends at
        // 230, which must not exceed the window height.
        QVERIFY(button->mapTo(&window, QPoint(0, button->height())).y() <= window.height());
        const auto *details = window.findChild<QLabel *>(QStringLiteral("lockFailureDetails"));
        // The wrapped text needs this height at the label's present width; a lower label would cut
        // off its last lines.
        QVERIFY(details != nullptr && details->height() >= details->heightForWidth(details->width()));
        // The store of the running copy is untouched and still held.
        QVERIFY(settings->isOpen());
        // Holds for the damaged row too: the open store still gives the value put before the bad
        // bytes were appended.
        QCOMPARE(settings->get(RecordKey(QStringLiteral("themeMode")))->toString(), themeMode);
    }

    // Opening the stores is the only step whose failure speaks of the data; a fault in building the window
    // over readable data is the program's own and goes to the crash log.
    void onlyStoreFailuresShowTheDataScreen_data()
    {
        QTest::addColumn<bool>("storesFail");
        QTest::addColumn<int>("outcome");
        QTest::newRow("store cannot be read") << true << int(StartOutcome::dataError);
        QTest::newRow("window cannot be built") << false << int(StartOutcome::crashed);
    }
    void onlyStoreFailuresShowTheDataScreen()
    {
        QFETCH(bool, storesFail);
        QFETCH(int, outcome);
        const QString logs = AppLogger::logDirPath();
        const auto crashLogs = [&logs] {
            return QDir(logs).entryList({QStringLiteral("crash-*.log")}, QDir::Files).size();
        };
        // Crash files and log entries from earlier tests remain, so only the difference counts.
        const qsizetype crashesBefore = crashLogs();
        const qsizetype storeFailuresBefore = sessionLog().count(QStringLiteral("open record stores failed"));

        ui::AppWindow window;
        StoreRegistry registry;
        // Replaces the opening step: it either throws the kind of error a damaged store gives,
        // before the registry is touched, or opens the real stores.
        const auto openStores = [&registry, storesFail]() -> OpenedStores {
            if (storesFail)
                throw FormatError(QStringLiteral("Unknown record type 200"));
            return StorageBootstrap(registry).openStores();
        };
        // Replaces the building step. It takes ownership of the services, so they are destroyed as
        // the exception leaves it, and the error type has nothing to do with storage.
        const auto buildUi = [](ui::AppWindow &, std::unique_ptr<AppServices>) {
            throw std::runtime_error("title bar icon missing");
        };
        QCOMPARE(int(startApplication(window, registry, openStores, buildUi)), outcome);

        const auto *screen = qobject_cast<ui::LockFailureScreen *>(window.content());
        if (storesFail) {
            QVERIFY(screen != nullptr);
            QCOMPARE(screen->content().title, QStringLiteral("Не удалось открыть данные"));
            QCOMPARE(sessionLog().count(QStringLiteral("open record stores failed")), storeFailuresBefore + 1);
            // A store failure is reported in the session log and on the screen, and must not leave
            // a crash file as well.
            QCOMPARE(crashLogs(), crashesBefore);
        } else {
            // The data was readable, so a screen blaming it would mislead the user.
            QVERIFY(screen == nullptr);
            QCOMPARE(sessionLog().count(QStringLiteral("open record stores failed")), storeFailuresBefore);
            QVERIFY(sessionLog().contains(QStringLiteral("[ERROR] [app] unhandled error reached the guarded scope")));
            QCOMPARE(crashLogs(), crashesBefore + 1);
            QVERIFY(sessionLog().contains(QStringLiteral("title bar icon missing")));
        }
    }

    void unreadableLabelsStoreFallsBackToLegacyMode()
    {
        // The same damage stops the start when it is in the phrases store; in the labels store it
        // must not.
        writeAll(storeFile(QStringLiteral("labelsbox.store")), test::intactFrame("x", QByteArray(1, char(200))));
        ui::AppWindow window;
        StoreRegistry registry;
        QCOMPARE(startApplication(window, registry), StartOutcome::running);
        QVERIFY(sessionLog().contains(
            QStringLiteral("[WARNING] [storage] labels box unavailable; fallback to legacy read mode")));
        // The failed store may not stay registered, while the settings store shows that the other
        // stores were still opened.
        QVERIFY(registry.find(QStringLiteral("labelsBox")) == nullptr);
        QVERIFY(registry.find(QStringLiteral("settings")) != nullptr);
    }

    void bootstrapChoosesTheLabelsModeOnce_data()
    {
        QTest::addColumn<bool>("damageLabels");
        QTest::newRow("labels store") << false;
        QTest::newRow("legacy mode") << true;
    }
    void bootstrapChoosesTheLabelsModeOnce()
    {
        QFETCH(bool, damageLabels);
        if (damageLabels)
            writeAll(storeFile(QStringLiteral("labelsbox.store")), test::intactFrame("x", QByteArray(1, char(200))));
        StoreRegistry registry;
        // The services are built without a window, so the choice of mode is tested apart from the
        // interface.
        const AppServices services(StorageBootstrap(registry).openStores(), registry,
                                   &AppServices::noUpdates);
        QVERIFY(services.phrases() && services.images() && services.settings());
        QVERIFY(services.phraseTransfer() && services.imageTransfer());
        // A null labels service is how legacy mode shows itself to the rest of the program.
        QCOMPARE(services.labels() == nullptr, damageLabels);

        services.phrases()->addTag(QStringLiteral("работа"), 0xFF3B82F6);
        const QString tagStore = damageLabels ? QStringLiteral("tagsBox") : QStringLiteral("labelsBox");
        // The same addTag call must write to the store of the chosen mode: labelsBox normally,
        // tagsBox when labels are unreadable. The folder started empty, so one added tag makes one
        // record.
        QCOMPARE(registry.find(tagStore)->size(), 1);
    }

    // Stores opened on a worker belong to the thread that asked for them, and a failure there reaches that thread
    // unchanged, so that the start-up shows the same screens as when it opens them itself.
    void backgroundOpeningHandsOverStoresOrItsFailure()
    {
        {
            // Declared before the opening that refers to it, so it is destroyed after it.
            StoreRegistry registry;
            BackgroundStoreOpening opening(registry);
            Awaited awaited;
            QCoro::Task<void> collecting = collect(opening, awaited);
            QTRY_VERIFY(awaited.done);
            QVERIFY(!awaited.error);
            const OpenedStores stores = *awaited.stores;
            QVERIFY(stores.phrases && stores.tags && stores.images && stores.imageFilters && stores.labels &&
                    stores.settings);
            for (const auto &store : {stores.phrases, stores.labels, stores.settings}) {
                // A QObject belongs to the thread that made it until it is moved. Left with the
                // worker, the stores would have queued events and signals handled there.
                QCOMPARE(store->thread(), QThread::currentThread());
            }
            // Usable here, with its change signal delivered on this thread.
            QSignalSpy changed(stores.settings.get(), &RecordStore::changed);
            stores.settings->put(RecordKey(QStringLiteral("probe")), RecordValue::fromBool(true));
            QCOMPARE(changed.count(), 1);

            ui::AppWindow window;
            // Stores that are already open are passed in as the opening step, so start-up goes on
            // from them without opening files again.
            QCOMPARE(startApplication(window, registry, [&stores] { return stores; }), StartOutcome::running);
            QCOMPARE(window.content()->objectName(), QStringLiteral("quorvelAppRoot"));
        }

        // The block above has ended and its registry has released the locks; otherwise the holder
        // could not open this store.
        StoreRegistry holder;
        holder.init(m_dataDir + QStringLiteral("/db"));
        const auto held = holder.open(QStringLiteral("imagesBox"));
        StoreRegistry registry;
        BackgroundStoreOpening opening(registry);
        Awaited awaited;
        QCoro::Task<void> collecting = collect(opening, awaited);
        QTRY_VERIFY(awaited.done);
        QVERIFY(!awaited.stores);
        // Start-up picks its screen by the kind of failure, so the exception must keep its type on
        // the way from the worker.
        QVERIFY_THROWS_EXCEPTION(FileSystemError, std::rethrow_exception(awaited.error));
        // The stores opened before the failure are still in the registry, to be closed by the start-up.
        QVERIFY(registry.find(QStringLiteral("phrasesBox")) != nullptr);
        // The registry, not the failed opening, owns the cleanup: closing it removes the lock of
        // the phrases store opened before imagesBox failed.
        registry.closeAll();
        QVERIFY(!QFile::exists(storeFile(QStringLiteral("phrasesbox.lock"))));
    }

    void openingLeftUnawaitedFinishesBeforeItsRegistryGoes()
    {
        // On the heap so that the test can destroy it at a chosen point and then look at the lock
        // files.
        auto registry = std::make_unique<StoreRegistry>();
        {
            // Nothing awaits the result. Leaving the block runs the destructor, which must wait
            // for the worker, since that still uses the registry.
            BackgroundStoreOpening opening(*registry);
        }
        // The worker is done: every store is in the registry, and closing them releases the locks.
        QVERIFY(registry->find(QStringLiteral("settings")) != nullptr);
        registry.reset();
        QVERIFY(!QFile::exists(storeFile(QStringLiteral("settings.lock"))));
    }

    // Debian's qt6-translations-l10n puts the catalogue in Qt's translations folder; without it the toolkit
    // speaks English and the log says why.
    void toolkitTextsAreRussianWhenTheCatalogueIsInstalled()
    {
        const bool installed =
            QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ru.qm"));
        // Must outlive the widgets below, and be installed before them, because they take their
        // texts when they are created.
        ToolkitTranslations translations;
        QCOMPARE(translations.install(), installed);
        if (!installed) {
            // A missing catalogue is a supported case: the warning is checked first, and only the
            // remaining text checks are skipped.
            QVERIFY(sessionLog().contains(QStringLiteral("[WARNING] [app] toolkit translations not found in ")));
            QSKIP("qtbase_ru.qm is not installed (package qt6-translations-l10n)");
        }
        QVERIFY(sessionLog().contains(QStringLiteral("[INFO] [app] toolkit translations loaded from ")));
        const QRegularExpression cyrillic(QStringLiteral("\\p{Cyrillic}"));
        QLineEdit field;
        // createStandardContextMenu() hands the menu to the caller, who has to delete it.
        const std::unique_ptr<QMenu> menu(field.createStandardContextMenu());
        for (const QAction *action : menu->actions()) {
            // Separators have no text. For the others only the part before the tab is checked,
            // since what follows is the shortcut, such as "Ctrl+Z", which stays in Latin letters.
            if (!action->isSeparator())
                QVERIFY2(action->text().section(u'\t', 0, 0).contains(cyrillic), qPrintable(action->text()));
        }
        QFileDialog dialog;
        // A native dialog is drawn by the platform and has no child label to find or translate
        // here.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        const auto *lookIn = dialog.findChild<QLabel *>(QStringLiteral("lookInLabel"));
        QVERIFY(lookIn != nullptr);
        QVERIFY2(lookIn->text().contains(cyrillic), qPrintable(lookIn->text()));
    }

    void closeButtonClosesTheWindow()
    {
        ui::AppWindow window;
        // No store folder exists in this test, so the screen must also come up without any
        // settings to read.
        showFailureScreen(window, ui::LockFailureContent::lockFailure(), m_dataDir + QStringLiteral("/db"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *button = window.findChild<QPushButton *>(QStringLiteral("lockFailureCloseButton"));
        QVERIFY(button != nullptr);
        QCOMPARE(button->text(), QStringLiteral("Закрыть"));
        QTest::mouseClick(button, Qt::LeftButton);
        // Polled rather than checked at once, so a close that finishes only in the event loop
        // passes too.
        QTRY_VERIFY(!window.isVisible());
    }
};

// Creates the QApplication that the windows and widgets need. The .moc file must be included after
// the class because Q_OBJECT is used in a source file.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
