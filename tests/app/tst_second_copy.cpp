#include "core/common/Errors.h"
#include "core/platform/FileLock.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

// Real copies of the program on one data folder: the second must leave the first copy's data and lock
// alone, ask the first to bring its window to the front and, once it has, end without showing anything.
// Only when nobody answers does it stay with the lock failure screen.
class TestSecondCopy : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;

    static QProcessEnvironment environment(const QString &dataDir)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FERL_DATA_DIR"), dataDir);
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        // No update server is reachable from a test: the check fails at once instead of waiting.
        env.insert(QStringLiteral("FERL_UPDATES_URL"), QStringLiteral("http://127.0.0.1:9"));
        return env;
    }

    void start(QProcess &process, const QString &dataDir = {}, const QStringList &arguments = {}) const
    {
        process.setProcessEnvironment(environment(dataDir.isEmpty() ? m_dataDir.path() : dataDir));
        process.setProgram(QStringLiteral(QUORVEL_BINARY));
        process.setArguments(arguments);
        process.start();
    }

    QString logsContaining(const QString &text, const QString &dataDir = {}) const
    {
        const QString root = dataDir.isEmpty() ? m_dataDir.path() : dataDir;
        QDirIterator logs(root + QStringLiteral("/logs"), {QStringLiteral("ferl-*.log")}, QDir::Files);
        QString found;
        while (logs.hasNext()) {
            QFile file(logs.next());
            if (file.open(QIODevice::ReadOnly) && QString::fromUtf8(file.readAll()).contains(text))
                found += file.fileName() + u'\n';
        }
        return found;
    }

    QMap<QString, QByteArray> storeFiles() const
    {
        QMap<QString, QByteArray> files;
        QDirIterator stores(m_dataDir.filePath(QStringLiteral("db")), {QStringLiteral("*.store")}, QDir::Files);
        while (stores.hasNext()) {
            QFile file(stores.next());
            if (file.open(QIODevice::ReadOnly))
                files.insert(file.fileName(), file.readAll());
        }
        return files;
    }

private Q_SLOTS:
    void secondCopyHandsOverAndEnds()
    {
        QVERIFY(m_dataDir.isValid());
        QProcess first;
        start(first);
        QVERIFY(first.waitForStarted());
        // The first copy writes its installation id while it builds its window: compare after that.
        QTRY_VERIFY_WITH_TIMEOUT(!logsContaining(QStringLiteral("start update service after first frame")).isEmpty(),
                                 20000);
        const auto dataBefore = storeFiles();
        QCOMPARE(dataBefore.size(), 7);

        QProcess second;
        start(second);
        QVERIFY(second.waitForStarted());
        // Well within the time the wake-up gives the running copy to answer: it ends as soon as it has.
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!logsContaining(QStringLiteral("[WARNING] [storage] lock file detected")).isEmpty());
        QVERIFY(!logsContaining(QStringLiteral("[app] running copy took over, second copy ends")).isEmpty());
        QVERIFY(logsContaining(QStringLiteral("running copy did not answer")).isEmpty());
        QVERIFY(logsContaining(QStringLiteral("[app] run application")).count(u'\n') == 1);

        QCOMPARE(first.state(), QProcess::Running);
        QCOMPARE(storeFiles(), dataBefore);
        const QString lockPath = m_dataDir.filePath(QStringLiteral("db/phrasesbox.lock"));
        QVERIFY(QFile::exists(lockPath));
        bool stillLocked = false;
        try {
            const auto probe = FileLock::acquire(lockPath);
        } catch (const FileSystemError &) {
            stillLocked = true;
        }
        QVERIFY(stillLocked);

        first.terminate();
        QVERIFY(first.waitForFinished());
    }

    // A holder that cannot answer (hung, or not this program): the second copy explains and waits for "Закрыть".
    void unansweredSecondCopyKeepsTheLockScreen()
    {
        QTemporaryDir dataDir;
        QVERIFY(dataDir.isValid());
        QDir().mkpath(dataDir.filePath(QStringLiteral("db")));
        const auto held = FileLock::acquire(dataDir.filePath(QStringLiteral("db/phrasesbox.lock")));

        QProcess second;
        start(second, dataDir.path());
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !logsContaining(QStringLiteral("[WARNING] [app] running copy did not answer"), dataDir.path()).isEmpty(),
            20000);
        QVERIFY(!second.waitForFinished(1000));
        QCOMPARE(second.state(), QProcess::Running);
        second.kill();
        QVERIFY(second.waitForFinished());
    }

    void secondCopyAsksTheFirstForItsWindow()
    {
        QTemporaryDir dataDir;
        QTemporaryDir otherDataDir;
        QVERIFY(dataDir.isValid() && otherDataDir.isValid());
        const QString here = dataDir.path();
        const QString started = QStringLiteral("start update service after first frame");
        QProcess first;
        start(first, here);
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!logsContaining(started, here).isEmpty(), 20000);

        // A copy on another data folder is a program of its own: it runs, and it must not take the
        // first copy's place as the one that answers later copies on the first folder.
        QProcess elsewhere;
        start(elsewhere, otherDataDir.path());
        QVERIFY(elsewhere.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!logsContaining(started, otherDataDir.path()).isEmpty(), 20000);

        QProcess second;
        start(second, here);
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(
            !logsContaining(QStringLiteral("[app] running copy asked to show its window"), here).isEmpty(), 20000);
        QVERIFY(!logsContaining(QStringLiteral("[WARNING] [storage] lock file detected"), here).isEmpty());
        QCOMPARE(logsContaining(QStringLiteral("[app] another copy asked for the window"), here).count(u'\n'), 1);
        QVERIFY(logsContaining(QStringLiteral("another copy asked"), otherDataDir.path()).isEmpty());
        // Waiting above may already have seen it end.
        QVERIFY(second.state() == QProcess::NotRunning || second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);

        for (QProcess *process : {&elsewhere, &first}) {
            process->terminate();
            QVERIFY(process->waitForFinished());
        }
    }

    // The command a desktop binds to its own shortcut: the running copy opens its quick-find palette (and does not
    // bring its window forward), and the copy that carried the request ends.
    void quickFindCommandOpensThePaletteOfTheRunningCopy()
    {
        QTemporaryDir dataDir;
        QVERIFY(dataDir.isValid());
        const QString here = dataDir.path();
        QProcess first;
        start(first, here);
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!logsContaining(QStringLiteral("start update service after first frame"), here).isEmpty(),
                                 20000);
        QVERIFY(logsContaining(QStringLiteral("[ui] quick find shown"), here).isEmpty());

        QProcess second;
        start(second, here, {QStringLiteral("--quick-find")});
        QVERIFY(second.waitForStarted());
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(!logsContaining(QStringLiteral("[app] running copy asked to open quick find"), here).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(logsContaining(QStringLiteral("[ui] quick find shown"), here).count(u'\n'), 1, 20000);
        QCOMPARE(logsContaining(QStringLiteral("[app] another copy asked for quick find"), here).count(u'\n'), 1);
        QVERIFY(logsContaining(QStringLiteral("another copy asked for the window"), here).isEmpty());
        QCOMPARE(first.state(), QProcess::Running);

        first.terminate();
        QVERIFY(first.waitForFinished());
    }
};

QTEST_GUILESS_MAIN(TestSecondCopy)
#include "tst_second_copy.moc"
