/*
 * Checks that one process at a time can hold a store, and how lock failures are told apart from
 * other file errors. The binary plays both sides: main either runs the tests or, when given the
 * hold argument, becomes the child that keeps a store open. Parent and child share only a folder
 * and the child's pipes: "ready" on its output means the store is held, and closing its input asks
 * it to let go. The other tests are tables that start no process.
 */
#include "core/common/Errors.h"
#include "core/platform/FileLock.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreLockError.h"
#include "core/storage/StoreRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <cstdio>
#include <iostream>
#include <string>

using namespace quorvel;

// QtTest keeps column values in QVariant, so the optional must be a known metatype before the data
// functions below use it.
Q_DECLARE_METATYPE(std::optional<quorvel::FileIdentity>)

namespace {

const char *holdArgument = "--hold-store";

// The second process: opens the store, writes, says "ready" and keeps the store open until its
// standard input is closed.
int holdStore(const QString &folder)
{
    StoreRegistry registry;
    registry.init(folder);
    // The write comes before "ready", so the bytes the parent snapshots already include this
    // record and the child adds no further puts.
    registry.open(QStringLiteral("phrasesBox"))->put(RecordKey(QStringLiteral("child")), RecordValue::fromInt(1));
    // std::endl flushes; into a pipe, a plain newline could sit in the buffer while the parent
    // waits for it.
    std::cout << "ready" << std::endl;
    std::string line;
    // Input is discarded. The loop ends at end of file, which the parent causes by closing its
    // write channel.
    while (std::getline(std::cin, line)) {
    }
    registry.closeAll();
    return 0;
}

} // namespace

class TestStoreLock : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void secondProcessCannotOpenTheStore()
    {
        // Declared before the child so that it is destroyed after it: when a check returns early,
        // QProcess kills the child before the folder is removed.
        QTemporaryDir dir;
        QProcess child;
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(holdArgument), dir.path()});
        QVERIFY(child.waitForStarted());
        QByteArray output;
        // The macro evaluates this expression repeatedly, and each read drains the pipe, so the
        // pieces are accumulated in case "ready" arrives split.
        QTRY_VERIFY_WITH_TIMEOUT((output += child.readAllStandardOutput()).contains("ready"), 20000);

        // The store is opened as "phrasesBox", but its files carry the lower-case name.
        const QString data = dir.filePath(QStringLiteral("phrasesbox.store"));
        const QString lock = dir.filePath(QStringLiteral("phrasesbox.lock"));
        QFile dataFile(data);
        QVERIFY(dataFile.open(QIODevice::ReadOnly));
        // Taken before the rejected open and compared after it, to show that the attempt left the
        // data file untouched.
        const QByteArray before = dataFile.readAll();
        dataFile.close();

        StoreRegistry registry;
        registry.init(dir.path());
        try {
            (void)registry.open(QStringLiteral("phrasesBox"));
            QFAIL("the store opened while another process holds it");
        } catch (const FileSystemError &error) {
            QVERIFY(isStoreLockError(error));
            QCOMPARE(error.path(), lock);
#ifndef Q_OS_WIN
            QCOMPARE(error.osErrorCode(), std::optional<int>(EWOULDBLOCK));
#else
            QCOMPARE(error.osErrorCode(), std::optional<int>(33));
#endif
        }
        // The rejected open must not delete the lock file, which still belongs to the child.
        QVERIFY(QFile::exists(lock));
        QVERIFY(dataFile.open(QIODevice::ReadOnly));
        QCOMPARE(dataFile.readAll(), before);
        dataFile.close();

        child.closeWriteChannel();
        QVERIFY(child.waitForFinished(20000));
        QCOMPARE(child.exitCode(), 0);
        QVERIFY(!QFile::exists(lock));

        // The registry that was refused is used again on purpose: a failed open must not keep it
        // from succeeding once the lock is free.
        const auto store = registry.open(QStringLiteral("phrasesBox"));
        QVERIFY(store->get(RecordKey(QStringLiteral("child"))) == RecordValue::fromInt(1));
        QVERIFY(QFile::exists(lock));
        registry.closeAll();
    }

    // The check both platforms make after taking a lock: only a lock on the file the path names now guards
    // the store.
    void lockGuardsOnlyTheFileThePathNames_data()
    {
        using Identity = std::optional<FileIdentity>;
        QTest::addColumn<Identity>("locked");
        QTest::addColumn<Identity>("named");
        QTest::addColumn<bool>("guards");
        // The index has bits above the low 32, so masking it with 0xFFFFFFFF gives 0x2A17, a
        // different index. A comparison cut to 32 bits would wrongly match the two.
        const FileIdentity file{0x1234ABCD, 0x0001000000002A17};
        QTest::newRow("same file") << Identity(file) << Identity(file) << true;
        QTest::newRow("replaced, same volume")
            << Identity(file) << Identity(FileIdentity{file.volume, file.index + 1}) << false;
        // File indexes repeat across volumes; only both together name a file.
        QTest::newRow("same index, other volume")
            << Identity(file) << Identity(FileIdentity{0x99, file.index}) << false;
        // The indexes differ only in their upper half (nFileIndexHigh on Windows).
        QTest::newRow("upper half differs")
            << Identity(file) << Identity(FileIdentity{file.volume, file.index & 0xFFFFFFFFu}) << false;
        QTest::newRow("path names nothing") << Identity(file) << Identity() << false;
        QTest::newRow("locked file unreadable") << Identity() << Identity(file) << false;
        // Two empty optionals compare equal with ==, so equality alone would report a guard here;
        // both identities must be present.
        QTest::newRow("neither readable") << Identity() << Identity() << false;
    }
    void lockGuardsOnlyTheFileThePathNames()
    {
        QFETCH(std::optional<FileIdentity>, locked);
        QFETCH(std::optional<FileIdentity>, named);
        QFETCH(bool, guards);
        QCOMPARE(lockGuardsPath(locked, named), guards);
    }

    void lockErrorsAreRecognised_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("code");
        QTest::addColumn<bool>("isLock");
        QTest::newRow("windows lock violation")
            << QStringLiteral("boom") << QStringLiteral("C:\\db\\a.store") << 33 << true;
        // Code 5 and the message say nothing of a lock, so the path's ending alone decides,
        // whatever its case.
        QTest::newRow("lock file path") << QStringLiteral("boom") << QStringLiteral("C:\\db\\PHRASESBOX.LOCK") << 5
                                        << true;
        QTest::newRow("message mentions a lock") << QStringLiteral("File Locked") << QString() << 0 << true;
        QTest::newRow("unrelated") << QStringLiteral("Cannot open file") << QStringLiteral("/db/a.store") << 13
                                   << false;
        // "blocky" contains "lock", so searching the whole path for that word would give a false
        // match.
        QTest::newRow("lock only in the folder name")
            << QStringLiteral("Cannot open file") << QStringLiteral("/home/blocky/a.store") << 2 << false;
        QTest::newRow("nothing at all") << QString() << QString() << 0 << false;
    }
    void lockErrorsAreRecognised()
    {
        QFETCH(QString, message);
        QFETCH(QString, path);
        QFETCH(int, code);
        QFETCH(bool, isLock);
        // The tables use 0 for "no system code", which becomes an empty optional here.
        const FileSystemError error(message, path, code != 0 ? std::optional<int>(code) : std::nullopt);
        QCOMPARE(isStoreLockError(error), isLock);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // Any other argument list falls through to QtTest, so its usual options still work.
    if (argc == 3 && qstrcmp(argv[1], holdArgument) == 0)
        return holdStore(QString::fromLocal8Bit(argv[2]));
    TestStoreLock test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_lock.moc"
