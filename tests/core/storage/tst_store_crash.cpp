// Kills a process that writes to a store at random moments and checks what the store holds afterwards.
//
// The test binary starts itself as the writer: it performs a seeded random sequence of puts, batches,
// deletes and compactions and reports on its standard output when each operation begins ("b N") and
// when the call has returned ("a N"). The parent SIGKILLs it after a random delay, reopens the store
// and demands that it holds exactly the acknowledged operations, plus, at most, the one that was in
// flight, applied whole. Then it writes to the store itself and starts the next writer on the same
// files, so damage left by one kill is met by every later round.
//
// QUORVEL_CRASH_SEEDS and QUORVEL_CRASH_ROUNDS make the run longer (scripts/crash_soak.sh).

#include "core/common/Errors.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <map>
#include <random>
#include <thread>

using namespace quorvel;

namespace {

const char *writerArgument = "--crash-writer";
const auto storeName = QStringLiteral("crashbox");
constexpr int writerMaxOperations = 200'000;

using Model = std::map<RecordKey, RecordValue>;

struct Operation
{
    enum class Kind { put, putAll, deleteKey, deleteAll, compact };
    Kind kind = Kind::put;
    RecordStore::Batch puts;
    QList<RecordKey> deletes;
};

// The writer's sequence of operations; the parent replays the same seed to know what each number meant.
class Workload
{
public:
    explicit Workload(quint64 seed) : m_random(seed) {}

    Operation next()
    {
        Operation operation;
        const int roll = pick(0, 99);
        if (roll < 40) {
            operation.kind = Operation::Kind::put;
            operation.puts.append({randomKey(), randomValue()});
        } else if (roll < 67) {
            operation.kind = Operation::Kind::putAll;
            const int count = pick(2, 24);
            for (int i = 0; i < count; ++i)
                operation.puts.append({randomKey(), randomValue()});
        } else if (roll < 79) {
            operation.kind = Operation::Kind::deleteKey;
            operation.deletes.append(randomKey());
        } else if (roll < 94) {
            operation.kind = Operation::Kind::deleteAll;
            const int count = pick(2, 10);
            for (int i = 0; i < count; ++i)
                operation.deletes.append(randomKey());
        } else {
            operation.kind = Operation::Kind::compact;
        }
        return operation;
    }

private:
    int pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(m_random); }

    RecordKey randomKey()
    {
        // A small pool, so puts replace and deletes hit: dead entries pile up and compactions follow.
        const int index = pick(0, 63);
        if (index < 16)
            return RecordKey(static_cast<quint32>(index * 1000));
        return RecordKey(QStringLiteral("key-") + QString::number(index));
    }

    RecordValue randomValue()
    {
        ++m_serial;
        const int kind = pick(0, 19);
        if (kind == 0)
            return RecordValue::fromInt(m_serial);
        if (kind == 1)
            return RecordValue::fromBytes(QByteArray(pick(0, 3000), static_cast<char>(m_serial)));
        if (kind == 2) {
            RecordValue::MapEntries entries;
            entries.append({RecordValue::fromString(QStringLiteral("serial")), RecordValue::fromInt(m_serial)});
            entries.append({RecordValue::fromString(QStringLiteral("flag")), RecordValue::fromBool(m_serial % 2 == 0)});
            return RecordValue::fromMap(entries);
        }
        // Mostly short strings, some of several pages, a few larger than the compaction's copy buffer,
        // so one append can span many pages.
        const int size = kind < 15 ? pick(1, 200) : kind < 19 ? pick(200, 8000) : pick(20'000, 150'000);
        const QChar fill = (m_serial % 3 == 0) ? QChar(u'ж') : QChar(static_cast<char16_t>(u'a' + m_serial % 26));
        return RecordValue::fromString(QString::number(m_serial) + u':' + QString(size, fill));
    }

    std::mt19937_64 m_random;
    qint64 m_serial = 0;
};

void applyTo(Model &model, const Operation &operation)
{
    for (const auto &[key, value] : operation.puts)
        model.insert_or_assign(key, value);
    for (const RecordKey &key : operation.deletes)
        model.erase(key);
}

void report(const char *what, int number)
{
    std::fprintf(stdout, "%s %d\n", what, number);
    std::fflush(stdout);
}

// The child process: writes until it is killed.
int runWriter(const QString &folder, quint64 seed)
{
    StoreRegistry registry;
    registry.init(folder);
    const std::shared_ptr<RecordStore> store = registry.open(storeName);
    Workload workload(seed);
    report("ready", 0);
    for (int number = 0; number < writerMaxOperations; ++number) {
        const Operation operation = workload.next();
        report("b", number);
        switch (operation.kind) {
        case Operation::Kind::put:
            store->put(operation.puts.front().first, operation.puts.front().second);
            break;
        case Operation::Kind::putAll:
            store->putAll(operation.puts);
            break;
        case Operation::Kind::deleteKey:
            store->deleteKey(operation.deletes.front());
            break;
        case Operation::Kind::deleteAll:
            store->deleteAll(operation.deletes);
            break;
        case Operation::Kind::compact:
            store->compact();
            break;
        }
        report("a", number);
    }
    return 0;
}

int environmentNumber(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

struct Tally
{
    int killPoints = 0;
    int killedInCompaction = 0; // a compaction file was left behind
    int inFlightLanded = 0;
    int inFlightBatches = 0;
};

Tally total;

} // namespace

class TestStoreCrash : public QObject
{
    Q_OBJECT

private:
    // What the store holds, read by a fresh open, as the parent sees it.
    static Model readStore(RecordStore &store)
    {
        Model model;
        const QList<RecordKey> keys = store.keys();
        const QList<RecordValue> values = store.values();
        for (qsizetype i = 0; i < keys.size(); ++i)
            model.emplace(keys[i], values[i]);
        return model;
    }

    static QString describe(const Model &expected, const Model &actual)
    {
        QStringList lines;
        for (const auto &[key, value] : expected) {
            const auto found = actual.find(key);
            if (found == actual.end())
                lines << QStringLiteral("missing ") + key.text();
            else if (!(found->second == value))
                lines << QStringLiteral("differs ") + key.text();
        }
        for (const auto &[key, value] : actual) {
            if (!expected.contains(key))
                lines << QStringLiteral("unexpected ") + key.text();
        }
        return lines.join(QStringLiteral(", "));
    }

private Q_SLOTS:
    void killedWriterLeavesOnlyAcknowledgedOperations_data()
    {
        QTest::addColumn<quint64>("seed");
        const int seeds = environmentNumber("QUORVEL_CRASH_SEEDS", 4);
        for (int i = 0; i < seeds; ++i)
            QTest::addRow("seed %d", 1 + i * 7919) << quint64(1 + i * 7919);
    }
    void killedWriterLeavesOnlyAcknowledgedOperations()
    {
        QFETCH(quint64, seed);
        const int rounds = environmentNumber("QUORVEL_CRASH_ROUNDS", 8);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString dataPath = dir.filePath(storeName + QStringLiteral(".store"));
        std::mt19937_64 random(seed);
        Model model;

        for (int round = 0; round < rounds; ++round) {
            const quint64 writerSeed = random();
            QProcess writer;
            writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            writer.start(QCoreApplication::applicationFilePath(),
                         {QString::fromLatin1(writerArgument), dir.path(), QString::number(writerSeed)});
            QVERIFY(writer.waitForStarted());
            QByteArray output;
            QElapsedTimer started;
            started.start();
            while (!output.contains("ready 0\n")) {
                QVERIFY2(writer.state() == QProcess::Running, "the writer stopped before it was ready");
                QVERIFY2(started.elapsed() < 30'000, "the writer did not get ready");
                writer.waitForReadyRead(50);
                output += writer.readAllStandardOutput();
            }

            // Kill somewhere in the first 60 ms of writing, at sub-millisecond grain; the pipe is
            // drained meanwhile so the writer never waits on it.
            const qint64 delayUs = std::uniform_int_distribution<qint64>(0, 60'000)(random);
            QElapsedTimer waited;
            waited.start();
            while (waited.nsecsElapsed() / 1000 < delayUs) {
                const qint64 leftUs = delayUs - waited.nsecsElapsed() / 1000;
                if (leftUs > 2000)
                    writer.waitForReadyRead(1);
                else
                    std::this_thread::sleep_for(std::chrono::microseconds(std::max<qint64>(leftUs, 0)));
                output += writer.readAllStandardOutput();
            }
            writer.kill();
            QVERIFY(writer.waitForFinished(30'000));
            output += writer.readAllStandardOutput();
            QCOMPARE(writer.exitStatus(), QProcess::CrashExit);

            int begun = -1;
            int acknowledged = -1;
            QList<QByteArray> lines = output.split('\n');
            lines.removeLast(); // empty, or a line the kill cut short
            for (const QByteArray &line : lines) {
                if (line.startsWith("b "))
                    begun = std::max(begun, line.mid(2).toInt());
                else if (line.startsWith("a "))
                    acknowledged = std::max(acknowledged, line.mid(2).toInt());
            }
            QVERIFY(begun == acknowledged || begun == acknowledged + 1);

            Workload workload(writerSeed);
            for (int number = 0; number <= acknowledged; ++number)
                applyTo(model, workload.next());
            Model withInFlight = model;
            std::optional<Operation> inFlight;
            if (begun > acknowledged) {
                inFlight = workload.next();
                applyTo(withInFlight, *inFlight);
            }

            ++total.killPoints;
            if (QFile::exists(dataPath + u'c'))
                ++total.killedInCompaction;
            if (inFlight && (inFlight->kind == Operation::Kind::putAll || inFlight->kind == Operation::Kind::deleteAll))
                ++total.inFlightBatches;

            StoreRegistry registry;
            registry.init(dir.path());
            std::shared_ptr<RecordStore> store;
            try {
                store = registry.open(storeName);
            } catch (const QuorvelError &error) {
                QFAIL(qPrintable(QStringLiteral("round %1: the store does not open: %2").arg(round).arg(error.message())));
            }
            const Model found = readStore(*store);
            if (found == model) {
                // Acknowledged operations only; the one in flight, if any, left nothing.
            } else if (inFlight && found == withInFlight) {
                ++total.inFlightLanded;
                model = withInFlight;
            } else {
                QFAIL(qPrintable(QStringLiteral("round %1 (writer seed %2, %3 acknowledged, %4 in flight): %5")
                                     .arg(round)
                                     .arg(writerSeed)
                                     .arg(acknowledged + 1)
                                     .arg(inFlight ? QStringLiteral("one") : QStringLiteral("none"))
                                     .arg(describe(inFlight ? withInFlight : model, found))));
            }
            QVERIFY(!QFile::exists(dataPath + u'c'));

            // The recovered store takes writes, and they are there for the next round to find.
            const RecordKey probe(QStringLiteral("probe"));
            const RecordValue written = RecordValue::fromInt(round);
            store->put(probe, written);
            model.insert_or_assign(probe, written);
            registry.closeAll();
        }
    }

    void cleanupTestCase()
    {
        qInfo("kill points survived: %d; killed during a compaction: %d; in-flight batches: %d; "
              "in-flight operations that landed whole: %d",
              total.killPoints, total.killedInCompaction, total.inFlightBatches, total.inFlightLanded);
    }
};

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && qstrcmp(argv[1], writerArgument) == 0)
        return runWriter(QString::fromLocal8Bit(argv[2]), QByteArray(argv[3]).toULongLong());
    TestStoreCrash test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_store_crash.moc"
