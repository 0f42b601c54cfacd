#include "core/common/Errors.h"
#include "core/platform/FileLock.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace quorvel;

// Two real copies of the program on one data folder: the second must show the lock failure screen
// and leave the first copy's data and lock alone.
class TestSecondCopy : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("FERL_DATA_DIR"), m_dataDir.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }

    void start(QProcess &process) const
    {
        process.setProcessEnvironment(environment());
        process.setProgram(QStringLiteral(QUORVEL_BINARY));
        process.start();
    }

    QString logsContaining(const QString &text) const
    {
        QDirIterator logs(m_dataDir.filePath(QStringLiteral("logs")), {QStringLiteral("ferl-*.log")}, QDir::Files);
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
    void secondCopyShowsTheLockScreenAndLeavesTheFirstAlone()
    {
        QVERIFY(m_dataDir.isValid());
        QProcess first;
        start(first);
        QVERIFY(first.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!logsContaining(QStringLiteral("[app] run application")).isEmpty(), 20000);
        const auto dataBefore = storeFiles();
        QCOMPARE(dataBefore.size(), 7);

        QProcess second;
        start(second);
        QVERIFY(second.waitForStarted());
        QTRY_VERIFY_WITH_TIMEOUT(!logsContaining(QStringLiteral("[WARNING] [storage] lock file detected")).isEmpty(),
                                 20000);
        // The failure screen is up: the second copy waits for its "Закрыть" button.
        QCOMPARE(second.state(), QProcess::Running);
        QVERIFY(logsContaining(QStringLiteral("[app] run application")).count(u'\n') == 1);
        second.kill();
        QVERIFY(second.waitForFinished());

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
};

QTEST_GUILESS_MAIN(TestSecondCopy)
#include "tst_second_copy.moc"
