/*
 * Tests how a second start wakes the running copy, and how the window, tray and icon behave. A
 * beacon listens on a local socket name derived from a folder. A wake-up asks at that name and
 * emits finished with true if it was answered and false if not, while the beacon emits
 * showRequested. Spies count the signals at both ends, and the QTRY macros keep the event loop
 * running until they arrive. The window test joins these parts with a real settings store.
 */
#include "app/DesktopIntegration.h"
#include "app/RunningCopyWakeUp.h"
#include "app/SingleInstanceBeacon.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/AppIcon.h"
#include "ui/shell/AppWindow.h"
#include "ui/shell/TrayIcon.h"
#include "ui/shell/WindowPlacement.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMenu>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace quorvel;

// Qt Test runs each private slot as a test, in order of declaration; a slot ending in _data
// supplies the rows for the test it is named after.
class TestDesktopIntegration : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_folder;

    // A beacon name no other test run uses.
    QString freshName() const
    {
        // Shared by all tests of the run, while the temporary folder differs between runs. Only
        // the path matters; the numbered folder is never created.
        static int counter = 0;
        return SingleInstanceBeacon::nameFor(m_folder.filePath(QString::number(++counter)));
    }

private Q_SLOTS:
    void beaconNameBelongsToTheDataFolder_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("same folder") << QStringLiteral("/data/a/db") << QStringLiteral("/data/a/db") << true;
        QTest::newRow("trailing separator") << QStringLiteral("/data/a/db") << QStringLiteral("/data/a/db/") << true;
        // Resolving the dot segments leads back to /data/a/db, so the name has to follow from the
        // cleaned path and not from its spelling.
        QTest::newRow("dot segments") << QStringLiteral("/data/a/db") << QStringLiteral("/data/x/../a/./db") << true;
        QTest::newRow("other folder") << QStringLiteral("/data/a/db") << QStringLiteral("/data/b/db") << false;
        QTest::newRow("parent folder") << QStringLiteral("/data/a/db") << QStringLiteral("/data/a") << false;
    }
    void beaconNameBelongsToTheDataFolder()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        const QString name = SingleInstanceBeacon::nameFor(first);
        // Compared as a boolean, so rows that must differ are checked as strictly as rows that
        // must match.
        QCOMPARE(name == SingleInstanceBeacon::nameFor(second), same);
        // A plain name: no folder separators, short enough for a socket path in the temporary folder.
        QVERIFY(!name.contains(u'/') && !name.contains(u'\\'));
        QVERIFY(name.size() <= 40);
    }

    void secondCopyIsAnswered()
    {
        SingleInstanceBeacon beacon;
        // The spies are set up before the wake-up starts, so that no signal is missed.
        QSignalSpy shown(&beacon, &SingleInstanceBeacon::showRequested);
        QVERIFY(beacon.listen(freshName()));
        RunningCopyWakeUp wakeUp;
        QSignalSpy finished(&wakeUp, &RunningCopyWakeUp::finished);
        wakeUp.start(beacon.serverName());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        // Checked without waiting: the beacon must have asked for the window by the time the
        // second copy hears its answer.
        QCOMPARE(shown.count(), 1);
    }

    void nobodyListening()
    {
        RunningCopyWakeUp wakeUp;
        QSignalSpy finished(&wakeUp, &RunningCopyWakeUp::finished);
        wakeUp.start(freshName());
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), false);
        // Waits past the answer timeout to make sure that no late timer reports a second result.
        QTest::qWait(RunningCopyWakeUp::answerTimeoutMs + 200);
        QCOMPARE(finished.count(), 1);
    }

    // Two quick starts: the first copy holds the stores a moment before its beacon listens.
    void beaconThatStartsLateIsStillAsked()
    {
        const QString name = freshName();
        RunningCopyWakeUp wakeUp;
        QSignalSpy finished(&wakeUp, &RunningCopyWakeUp::finished);
        wakeUp.start(name);
        // Time for several attempts that find nobody. The wake-up must neither report failure yet
        // nor stop trying.
        QTest::qWait(RunningCopyWakeUp::retryIntervalMs * 3);
        QCOMPARE(finished.count(), 0);
        SingleInstanceBeacon beacon;
        QSignalSpy shown(&beacon, &SingleInstanceBeacon::showRequested);
        QVERIFY(beacon.listen(name));
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
        QCOMPARE(shown.count(), 1);
    }

    void strangerIsHungUpOn_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::newRow("other word") << QByteArray("quit\n");
        // No line end ever comes, so the beacon has to hang up on the length alone.
        QTest::newRow("endless line") << QByteArray(200, 'x');
    }
    void strangerIsHungUpOn()
    {
        QFETCH(QByteArray, request);
        SingleInstanceBeacon beacon;
        QSignalSpy shown(&beacon, &SingleInstanceBeacon::showRequested);
        QVERIFY(beacon.listen(freshName()));
        QLocalSocket stranger;
        stranger.connectToServer(beacon.serverName());
        QVERIFY(stranger.waitForConnected(2000));
        stranger.write(request);
        // The test never closes its own end, so this state can only come from the beacon hanging
        // up.
        QTRY_COMPARE(stranger.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(shown.count(), 0);
    }

#ifdef Q_OS_UNIX
    void leftoverSocketOfAnEndedCopyIsReplaced()
    {
        const QString name = freshName();
        // What a copy that was killed leaves behind: the socket file without a server.
        QFile leftover(QDir::tempPath() + u'/' + name);
        QVERIFY(leftover.open(QIODevice::WriteOnly));
        leftover.close();
        SingleInstanceBeacon beacon;
        QVERIFY(beacon.listen(name));
        RunningCopyWakeUp wakeUp;
        QSignalSpy finished(&wakeUp, &RunningCopyWakeUp::finished);
        wakeUp.start(name);
        QTRY_COMPARE(finished.count(), 1);
        QCOMPARE(finished.at(0).at(0).toBool(), true);
    }
#endif

    void windowAnswersTheBeaconAndTheTray()
    {
        StoreRegistry registry;
        registry.init(m_folder.filePath(QStringLiteral("db")));
        const auto settings = registry.open(QStringLiteral("settings"));
        ui::AppWindow window;
        window.show();
        auto *integration = new DesktopIntegration(window, settings, registry.folder());

        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        RunningCopyWakeUp wakeUp;
        QSignalSpy finished(&wakeUp, &RunningCopyWakeUp::finished);
        // Derived from the registry's folder, so this connects only if the integration listens
        // under the name for the same folder.
        wakeUp.start(SingleInstanceBeacon::nameFor(registry.folder()));
        QTRY_COMPARE(finished.count(), 1);
        // Not retried: the window must be restored by the time the wake-up has its answer.
        QVERIFY(!window.isMinimized());
        QVERIFY(window.isVisible());

        window.showMinimized();
        QTRY_VERIFY(window.isMinimized());
        integration->trayIcon().showAction()->trigger();
        QVERIFY(!window.isMinimized());

        // "Выход" leaves the way the close button does: the window closes and its place is kept,
        // and nothing the tray made is left open to keep the program running.
        integration->trayIcon().quitAction()->trigger();
        QVERIFY(!window.isVisible());
        // If this were switched off, closing the window would leave the program running.
        QVERIFY(QGuiApplication::quitOnLastWindowClosed());
        const auto topLevels = QApplication::topLevelWidgets();
        // topLevelWidgets also lists hidden widgets, so the check is that none is visible, not
        // that none exists.
        QVERIFY(std::none_of(topLevels.begin(), topLevels.end(), [](const QWidget *w) { return w->isVisible(); }));
        // Before a double colon only namespaces and types are looked up, so the local variable
        // settings does not hide the namespace settings.
        const auto stored = settings->get(settings::windowGeometryKey());
        QVERIFY(stored);
        // The stored value must hold the normal geometry, the one the window has when neither
        // minimized nor maximized.
        QCOMPARE(ui::WindowPlacement::fromValue(*stored)->normalGeometry, window.normalGeometry());
    }

    void iconComesInEverySizeADesktopAsksFor()
    {
        const QIcon icon = ui::applicationIcon();
        for (const int size : {16, 32, 48, 64, 128, 256}) {
            // Asking for a pixmap alone would not do, since an icon scales a larger picture down;
            // the size itself has to be among those on offer.
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)), qPrintable(QString::number(size)));
            const QImage image = icon.pixmap(QSize(size, size)).toImage();
            QCOMPARE(image.size(), QSize(size, size));
            // Opaque in the middle: the picture, not an empty placeholder.
            QCOMPARE(qAlpha(image.pixel(size / 2, size / 2)), 255);
        }
    }

    void trayMenuOffersShowAndQuit()
    {
        ui::TrayIcon tray{QIcon()};
        const auto actions = tray.menu()->actions();
        QStringList texts;
        for (const QAction *action : actions) {
            // Separators are left out, so the test fixes the wording and order of the entries but
            // not their grouping.
            if (!action->isSeparator())
                texts.append(action->text());
        }
        QCOMPARE(texts, QStringList({QStringLiteral("Показать"), QStringLiteral("Выход")}));
    }
};

// Creates the application object that the widgets need and runs the tests. The moc file is
// included here because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestDesktopIntegration)
#include "tst_desktop_integration.moc"
