/*
 * Runs a record store against real files in a temporary folder and checks both its answers and the
 * bytes it leaves on disk. Expected file contents are built with the same frame encoder and
 * compared with the data file, while change events are collected in a log that listens to the
 * store's signal. Stores come from a registry whose file opener can be told to fail writes, fail
 * truncation or shorten reads, and those switches act on stores that are already open. Most checks
 * run twice, first on the live store and then after closing and reopening it, since a wrong index
 * and a wrong file show up at different moments.
 */
#include "FaultyStoreFile.h"
#include "core/common/Errors.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/FrameCodec.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/storage/StoreRegistry.h"
#include "core/storage/StoreSnapshot.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#endif

using namespace quorvel;

namespace {

// Decodes the literal as UTF-8 and gives a text key. Numeric keys are built with
// RecordKey(quint32) directly, and the two kinds sort separately.
RecordKey key(const char *text)
{
    return RecordKey(QString::fromUtf8(text));
}

RecordValue text(const char *value)
{
    return RecordValue::fromString(QString::fromUtf8(value));
}

// Encodes one frame the way the tests expect to find it on disk. An empty optional becomes a null
// pointer, which makes a delete frame, whereas a RecordValue() inside the optional is a stored
// null value. The codec table is empty, so only built-in value types can be passed.
QByteArray frame(const RecordKey &frameKey, const std::optional<RecordValue> &value)
{
    ByteWriter out;
    FrameCodec::write(out, frameKey, value ? &*value : nullptr, RecordCodecTable());
    return out.view().toByteArray();
}

// Returns an empty array when the file cannot be opened, so a missing file and an empty one look
// the same here. Tests that care about the difference ask QFile::exists.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

// Replaces the whole file. The QVERIFY and QCOMPARE macros return from this helper only: a failure
// is recorded, but the calling test carries on. The bytes are flushed when the QFile goes out of
// scope.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// One change notification. An empty value means the key was deleted. The defaulted comparison lets
// whole lists be checked with QCOMPARE, order included.
struct Event
{
    RecordKey key;
    std::optional<RecordValue> value;
    friend bool operator==(const Event &, const Event &) = default;
};

// Records the store's change events in order.
class EventLog : public QObject
{
public:
    explicit EventLog(RecordStore &store)
    {
        // Passing this as the context ends the connection when the log is destroyed. The log stays
        // tied to the store object it was given: after a reopen the new store object is not
        // logged.
        connect(&store, &RecordStore::changed, this, [this](const RecordKey &k, const std::optional<RecordValue> &v) {
            events.append({k, v});
        });
    }
    QList<Event> events;
};

} // namespace

// Qt Test runs the private slots as tests. A slot ending in _data supplies the rows for the slot
// of the same name, and init() and cleanup() run around each row, so rows share no folder,
// registry or fault settings.
class TestRecordStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<StoreRegistry> m_registry;
    // Shared with the opener handed to the registry, so a test can change a fault while a store is
    // open and the next file operation sees it.
    std::shared_ptr<test::StoreFaults> m_faults;

    // Uses the name exactly as given. The registry lower-cases names for its files, so pass the
    // lower-case form here. Adding 'c' to the result gives the path of the compaction file.
    [[nodiscard]] QString dataPath(const QString &name = QStringLiteral("box")) const
    {
        return m_dir->path() + u'/' + name + QStringLiteral(".store");
    }
    std::shared_ptr<RecordStore> open(const QString &name = QStringLiteral("box")) { return m_registry->open(name); }
    // Forces a real load from disk. The registry returns the already open store for a known name,
    // so it has to be closed first. Any pointer a test still holds to the old store then refers to
    // a closed one, which is why callers assign the result back.
    std::shared_ptr<RecordStore> reopen(const QString &name = QStringLiteral("box"))
    {
        if (auto store = m_registry->find(name))
            store->close();
        return m_registry->open(name);
    }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_faults = std::make_shared<test::StoreFaults>();
        // The opener keeps its own reference to the faults object, so m_faults must be created
        // before this line and modified in place later, not replaced.
        m_registry = std::make_unique<StoreRegistry>(test::faultyOpener(m_faults));
        m_registry->init(m_dir->path());
    }
    // The registry goes first, because it works with files in the folder that the second reset
    // deletes.
    void cleanup()
    {
        m_registry.reset();
        m_dir.reset();
    }

    // Writes a mix of key and value types, overwrites one of them, and checks that a reopened
    // store gives everything back sorted by key and not by insertion.
    void valuesSurviveReopeningInKeyOrder()
    {
        // The byte value is built with an explicit length of 3, because its leading zero byte
        // would otherwise end the string. The date carries 250 milliseconds to prove that the
        // fraction of a second survives.
        const QList<std::pair<RecordKey, RecordValue>> entries{
            {key("title"), text("Привет")},
            {RecordKey(quint32{7}), RecordValue::fromInt(-42)},
            {key("Zeta"), RecordValue::fromDoubleList({0.25, -1.0})},
            {RecordKey(quint32{3}),
             RecordValue::fromMap({{text("k"), RecordValue::fromList({RecordValue(), RecordValue::fromBool(true)})}})},
            {key("when"), RecordValue::fromDateTime(QDateTime(QDate(2024, 5, 1), QTime(8, 30, 0, 250)))},
            {key("bytes"), RecordValue::fromBytes(QByteArray("\x00\x01\xff", 3))},
            {key("nothing"), RecordValue()},
        };
        auto store = open();
        store->putAll(entries);
        store->put(key("title"), text("Пока"));

        store = reopen();
        // Numeric keys come before text keys and sort by number, so 3 precedes 7. Text keys sort
        // by character code, which puts the capital in "Zeta" ahead of "bytes".
        const QList<RecordKey> expectedKeys{RecordKey(quint32{3}), RecordKey(quint32{7}), key("Zeta"), key("bytes"),
                                            key("nothing"),        key("title"),          key("when")};
        QCOMPARE(store->keys(), expectedKeys);
        QCOMPARE(store->values().size(), 7);
        QVERIFY(store->get(key("title")) == text("Пока"));
        // The title is skipped because its entry in the list is the value that was overwritten.
        for (const auto &[k, v] : entries) {
            if (k != key("title"))
                QVERIFY2(store->get(k) == v, qPrintable(k.text()));
        }
        // A stored null is a value that is present, while an unknown key gives an empty optional.
        // Loading must keep the two apart.
        QVERIFY(store->get(key("nothing")).has_value());
        QVERIFY(!store->get(key("missing")).has_value());
        // Eight frames were written for seven keys; the first "title" frame is the dead one, and
        // loading counts it again from the file.
        QCOMPARE(store->deadEntryCount(), 1);
    }

    // Each row is what follows an intact frame for "a". The flag says whether the frame for "b"
    // comes before the first bad frame and therefore has to be kept.
    void damagedTailIsCutAtTheFirstBadFrame_data()
    {
        QTest::addColumn<QByteArray>("tail");
        QTest::addColumn<bool>("secondFrameSurvives");
        const QByteArray second = frame(key("b"), text("second"));
        QByteArray flipped = second;
        // In this frame bytes 0 to 3 are the length, 4 to 6 the key, 7 the value tag and 8 to 11
        // the text length. Byte 10 is thus inside the body, the frame length stays right, and only
        // the checksum can reveal the change.
        flipped[10] = static_cast<char>(flipped[10] ^ 0x04);
        QByteArray tooLong = frame(key("c"), text("third"));
        // The frame for "c" is 21 bytes long and now claims 22, one more than the file holds.
        // Changing the lowest byte is enough because the length is little-endian and small.
        tooLong[0] = static_cast<char>(tooLong.size() + 1);
        QTest::newRow("cut in the middle of a frame") << second + frame(key("c"), text("third")).left(9) << true;
        // The frame after the flipped one is intact, yet it has to go as well: loading does not
        // look for a new start beyond a bad frame.
        QTest::newRow("one flipped bit") << flipped + frame(key("c"), text("third")) << false;
        QTest::newRow("length larger than the file") << second + tooLong << true;
        // The length counts its own four bytes and the four of the checksum, so 8 is the lower
        // bound and the 7 used here cannot be a frame.
        QTest::newRow("length below 8") << second + QByteArray::fromHex("07000000AABBCCDD") << true;
        QTest::newRow("three stray bytes") << second + QByteArray::fromHex("010203") << true;
        // Twelve zero bytes read as a length of 0. The good frame behind them is lost too, so only
        // "a" remains.
        QTest::newRow("zero length") << QByteArray(12, '\0') + second << false;
    }
    // Opening a damaged file succeeds, shortens the file to the end of the last good frame and
    // continues from there.
    void damagedTailIsCutAtTheFirstBadFrame()
    {
        QFETCH(QByteArray, tail);
        QFETCH(bool, secondFrameSurvives);
        const QByteArray first = frame(key("a"), text("first"));
        const QByteArray second = frame(key("b"), text("second"));
        writeFile(dataPath(), first + tail);

        auto store = open();
        const qint64 kept = first.size() + (secondFrameSurvives ? second.size() : 0);
        const QList<RecordKey> expected =
            secondFrameSurvives ? QList<RecordKey>{key("a"), key("b")} : QList<RecordKey>{key("a")};
        QCOMPARE(store->keys(), expected);
        QCOMPARE(QFileInfo(dataPath()).size(), kept);
        // The offset must match the shortened file. If it still pointed behind the removed tail,
        // the next append would leave a gap that the following open would take for damage.
        QCOMPARE(store->writeOffset(), kept);

        store->put(key("d"), text("after"));
        // The left part is taken from the file itself, so this checks that the new frame starts
        // exactly at the kept size and that nothing follows it.
        QCOMPARE(readFile(dataPath()), readFile(dataPath()).left(kept) + frame(key("d"), text("after")));
        store = reopen();
        QCOMPARE(store->size(), secondFrameSurvives ? 3 : 2);
        QVERIFY(store->get(key("d")) == text("after"));
    }

    // Bodies whose frames pass the length and checksum tests but cannot be decoded. The spaces in
    // the hex strings only separate key and value, since fromHex skips them. In "010161" the bytes
    // are the key type, a one-byte key length and the letter a.
    void undecodableIntactFrameFailsTheOpen_data()
    {
        QTest::addColumn<QByteArray>("body"); // key and value of a frame that gets a correct checksum
        QTest::newRow("unknown type tag") << QByteArray::fromHex("010161 0D");
        QTest::newRow("record without codec") << QByteArray::fromHex("010161 2100");
        QTest::newRow("malformed UTF-8 value") << QByteArray::fromHex("010161 04 02000000 C328");
        // The byte FF cannot occur in UTF-8, just as C3 followed by 28 in the row above is a
        // two-byte sequence with a wrong second byte.
        QTest::newRow("malformed UTF-8 key") << QByteArray::fromHex("0101FF 00");
        QTest::newRow("unsupported key type") << QByteArray::fromHex("05 00");
        // The text claims 9 bytes while only 2 are left in the body, so decoding must stop at the
        // end of the frame and not read into the checksum.
        QTest::newRow("value running past the frame") << QByteArray::fromHex("010161 04 09000000 6162");
    }
    // A frame with a correct checksum was written that way on purpose, so it is not treated as a
    // torn tail. Cutting it would throw away data that a program with the right codec might read;
    // the open fails with FormatError instead.
    void undecodableIntactFrameFailsTheOpen()
    {
        QFETCH(QByteArray, body);
        ByteWriter bad;
        // Adds four bytes for the length field itself and four for the checksum.
        bad.writeUint32(static_cast<quint32>(body.size() + 8));
        bad.writeBytes(body);
        // The checksum covers the length field as well as the body, so it must be computed after
        // both are written and before it is appended itself.
        bad.writeUint32(FrameCodec::crc32(bad.view()));
        // A damaged tail after the bad frame must not be cut either: nothing is changed.
        const QByteArray content =
            frame(key("ok"), text("fine")) + bad.view().toByteArray() + QByteArray("\x01\x02", 2);
        writeFile(dataPath(), content);

        QVERIFY_THROWS_EXCEPTION(FormatError, open());
        QCOMPARE(readFile(dataPath()), content);
        // A failed open must give back its lock file, or the later attempt would fail on the lock
        // and not on the format.
        QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/box.lock")));
        QVERIFY(!m_registry->find(QStringLiteral("box")));
        QVERIFY_THROWS_EXCEPTION(FormatError, open()); // not registered: tried again, fails the same way
    }

    // A key's length is stored in one byte, so 255 is the limit and 256 characters are one too
    // many. In the batch the valid key comes first, which shows that the whole batch is checked or
    // encoded before a byte is written or an event is sent.
    void tooLongKeyIsRejectedBeforeAnythingChanges()
    {
        auto store = open();
        store->put(key("a"), text("kept"));
        EventLog log(*store);
        const qint64 size = QFileInfo(dataPath()).size();
        const RecordKey longKey(QString(256, u'k'));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->put(longKey, text("x")));
        QVERIFY_THROWS_EXCEPTION(ArgumentError, store->putAll({{key("b"), text("y")}, {longKey, text("x")}}));
        QCOMPARE(QFileInfo(dataPath()).size(), size);
        QCOMPARE(store->keys(), QList<RecordKey>{key("a")});
        QVERIFY(log.events.isEmpty());
        QCOMPARE(store->writeOffset(), size);
    }

    // Encoding fails for a record type that has no registered codec. It has to happen before the
    // file, the index or the listeners are touched.
    void valueWithoutCodecIsRejectedBeforeAnythingChanges()
    {
        struct Unregistered
        {
            int x = 0;
            bool operator==(const Unregistered &) const = default;
        };
        auto store = open();
        EventLog log(*store);
        // A try block is used in place of the throwing macro because the text of the message is
        // checked too.
        try {
            store->put(key("a"), RecordValue::fromRecord(Unregistered{}));
            QFAIL("no error");
        } catch (const FormatError &error) {
            QVERIFY(error.message().startsWith(QStringLiteral("Cannot write, unknown type: ")));
        }
        QCOMPARE(store->size(), 0);
        QVERIFY(log.events.isEmpty());
        QCOMPARE(QFileInfo(dataPath()).size(), 0);
    }

    // Covers delete frames with nothing to delete, first when they are found in a file and then
    // when a caller asks for them.
    void deletesOfMissingKeys()
    {
        // A delete frame for a key that was never there is ignored when loading and not counted.
        writeFile(dataPath(), frame(key("a"), text("x")) + frame(key("ghost"), std::nullopt) +
                                  frame(key("a"), text("y")) + frame(key("a"), std::nullopt) +
                                  frame(key("b"), text("z")));
        auto store = open();
        QCOMPARE(store->keys(), QList<RecordKey>{key("b")});
        // The two dead entries are the values x and y of "a": the first was overwritten, the
        // second deleted. Neither delete frame adds to the count.
        QCOMPARE(store->deadEntryCount(), 2);

        EventLog log(*store);
        const qint64 size = QFileInfo(dataPath()).size();
        // Neither key is present any more, "a" having been deleted in the file, so the batch must
        // write nothing and send nothing.
        store->deleteAll({key("nope"), key("a")});
        store->deleteKey(key("nope"));
        QCOMPARE(QFileInfo(dataPath()).size(), size);
        QVERIFY(log.events.isEmpty());

        // The repeated "b" counts once: after the first deletion it is a missing key like "nope".
        // One frame, one event and one more dead entry are expected.
        store->deleteAll({key("b"), key("nope"), key("b")});
        QCOMPARE(QFileInfo(dataPath()).size(), size + frame(key("b"), std::nullopt).size());
        QCOMPARE(log.events, (QList<Event>{{key("b"), std::nullopt}}));
        QCOMPARE(store->deadEntryCount(), 3);
    }

    // Events mirror the frames written, not the net result: the batch reports "a" twice, a put of
    // an equal value is still reported, and deleting the unknown "c" is silent. The three dead
    // entries are a=1, the first b=2 and a=3.
    void changeEventsFollowTheBatch()
    {
        auto store = open();
        EventLog log(*store);
        store->putAll({{key("a"), text("1")}, {key("b"), text("2")}, {key("a"), text("3")}});
        store->put(key("b"), text("2"));
        store->deleteAll({key("a"), key("c")});
        QCOMPARE(log.events, (QList<Event>{{key("a"), text("1")},
                                           {key("b"), text("2")},
                                           {key("a"), text("3")},
                                           {key("b"), text("2")},
                                           {key("a"), std::nullopt}}));
        QVERIFY(store->get(key("b")) == text("2"));
        QCOMPARE(store->deadEntryCount(), 3);
    }

    // The slot runs while the events of the batch are being sent. The whole batch must already be
    // in the file and the index by then; if "echo" were stored only at its own turn, "first" would
    // overwrite the nested "second", either in memory or after a reopen.
    void listenerWritingFromItsSlotKeepsTheFileInOrder()
    {
        auto store = open();
        QObject context;
        connect(store.get(), &RecordStore::changed, &context, [&](const RecordKey &k, const auto &) {
            if (k == key("trigger"))
                store->put(key("echo"), text("second"));
        });
        store->putAll({{key("trigger"), text("first")}, {key("echo"), text("first")}});
        QVERIFY(store->get(key("echo")) == text("second"));
        store = reopen();
        QVERIFY(store->get(key("echo")) == text("second"));
    }

    // The rows differ in what the failed write leaves behind: nothing at all, or 9 bytes that the
    // store has to cut off again.
    void failedWriteRollsTheIndexBack_data()
    {
        QTest::addColumn<qint64>("bytesBeforeFailure");
        QTest::newRow("nothing written") << qint64{0};
        QTest::newRow("half a frame written") << qint64{9};
    }
    // When an append fails, the caller gets the error and the store looks as it did before the
    // call, in the index, the dead count, the write offset, the file size and the events.
    void failedWriteRollsTheIndexBack()
    {
        QFETCH(qint64, bytesBeforeFailure);
        auto store = open();
        store->putAll({{key("a"), text("old")}, {key("b"), text("kept")}});
        const qint64 size = QFileInfo(dataPath()).size();
        const int dead = store->deadEntryCount();
        EventLog log(*store);

        m_faults->failWrites = true;
        m_faults->bytesBeforeFailure = bytesBeforeFailure;
        try {
            // The batch both overwrites a key and adds one, so undoing it means restoring the old
            // entry for "a" and removing "new" altogether.
            store->putAll({{key("a"), text("new")}, {key("new"), text("x")}});
            QFAIL("no error");
        } catch (const FileSystemError &error) {
            QCOMPARE(error.osErrorCode(), std::optional<int>(28));
        }
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->deleteKey(key("b")));

        QVERIFY(store->get(key("a")) == text("old"));
        QVERIFY(store->get(key("b")) == text("kept"));
        QVERIFY(!store->containsKey(key("new")));
        QCOMPARE(store->deadEntryCount(), dead);
        QCOMPARE(store->writeOffset(), size);
        // Truncation still works in this test, so the half-written frame must be gone from the
        // file and not merely be ignored.
        QCOMPARE(QFileInfo(dataPath()).size(), size);
        QVERIFY(log.events.isEmpty());

        // The put and reopen prove that the store stays usable after a failure and that the next
        // frame lands at a valid position.
        m_faults->failWrites = false;
        store->put(key("a"), text("after"));
        store = reopen();
        QCOMPARE(store->keys(), (QList<RecordKey>{key("a"), key("b")}));
        QVERIFY(store->get(key("a")) == text("after"));
    }

    // A failed append whose bytes cannot be cut off again (the truncate fails too, or a kill comes
    // first) is what the next open meets. None of the batch may come back, whether the store is
    // reopened at once or written to first.
    void failedBatchLeftInTheFileComesBackNowhere_data()
    {
        QTest::addColumn<qint64>("bytesBeforeFailure");
        QTest::addColumn<int>("writesBeforeFailure");
        QTest::addColumn<bool>("writeAgainFirst");
        const qint64 first = frame(key("a"), text("1234")).size();
        const qint64 second = frame(key("b"), text("second")).size();
        const qint64 all = first + second + frame(key("c"), text("third")).size();
        const struct
        {
            const char *name;
            qint64 bytes;
            int writes;
        } cuts[] = {
            {"cut inside the first frame", 9, 0},
            {"cut after the first frame", first + 3, 0},
            {"cut after two frames", first + second + 2, 0},
            {"every frame written but the append failed", all, 0},
            {"every frame written, failed after that", 0, 1},
        };
        for (const auto &cut : cuts) {
            QTest::addRow("%s, reopened", cut.name) << cut.bytes << cut.writes << false;
            QTest::addRow("%s, written again", cut.name) << cut.bytes << cut.writes << true;
        }
    }
    // Checksums alone cannot settle this: with a cut at 44 the first two frames were written in
    // full, yet the caller was told the batch failed. The store must not load them after a
    // restart.
    void failedBatchLeftInTheFileComesBackNowhere()
    {
        QFETCH(qint64, bytesBeforeFailure);
        QFETCH(int, writesBeforeFailure);
        QFETCH(bool, writeAgainFirst);
        auto store = open();
        store->put(key("kept"), text("before"));

        m_faults->failWrites = true;
        m_faults->failResizes = true;
        m_faults->bytesBeforeFailure = bytesBeforeFailure;
        m_faults->writesBeforeFailure = writesBeforeFailure;
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->putAll({{key("a"), text("1234")},
                                                                 {key("b"), text("second")},
                                                                 {key("c"), text("third")}}));
        QCOMPARE(store->keys(), QList<RecordKey>{key("kept")});
        m_faults->failWrites = false;
        m_faults->failResizes = false;

        QList<RecordKey> expected{key("kept")};
        // A new frame that ends exactly where the frame for "b" begins is the hard case. Loading
        // would walk from "z" straight into the leftovers of the failed batch if they still
        // counted as valid frames.
        if (writeAgainFirst) {
            // Exactly as long as the batch's first frame, so it covers that frame and no more.
            store->put(key("z"), text("5678"));
            expected.append(key("z"));
        }
        store = reopen();
        QCOMPARE(store->keys(), expected);
        QVERIFY(store->get(key("kept")) == text("before"));
    }

    // A full disk while compacting, reached from a put, a batch or an explicit compaction: the error
    // reaches the caller, the data file and the index keep everything, and writes go on.
    void fullDiskDuringCompactionLosesNothing_data()
    {
        QTest::addColumn<QString>("trigger");
        QTest::newRow("put") << QStringLiteral("put");
        QTest::newRow("batch") << QStringLiteral("batch");
        QTest::newRow("explicit") << QStringLiteral("explicit");
    }
    // A compaction that is set off by a write fails after that write is already complete. The new
    // value therefore stays, even though the call throws.
    void fullDiskDuringCompactionLosesNothing()
    {
        QFETCH(QString, trigger);
        auto store = open();
        for (int i = 0; i < 60; ++i)
            store->put(key("hot"), RecordValue::fromInt(i));
        store->put(key("cold"), text("still here"));
        // Sixty puts to one key leave 59 dead entries, two short of the 61 that start a
        // compaction. The two further writes below bring it to exactly that point.
        QCOMPARE(store->deadEntryCount(), 59);
        const QByteArray before = readFile(dataPath());

        m_faults->failWrites = true;
        m_faults->bytesBeforeFailure = 5;
        try {
            if (trigger == u"put") {
                // Both appends succeed; the compaction the second one sets off fails.
                m_faults->writesBeforeFailure = 2;
                store->put(key("hot"), RecordValue::fromInt(60));
                store->put(key("hot"), RecordValue::fromInt(61));
            } else if (trigger == u"batch") {
                // Two writes are let through for the one call, enough to complete the batch, so
                // that the failure hits the compaction and not the append.
                m_faults->writesBeforeFailure = 2;
                store->putAll({{key("hot"), RecordValue::fromInt(60)}, {key("hot"), RecordValue::fromInt(61)}});
            } else {
                store->compact();
            }
            QFAIL("no error");
        } catch (const FileSystemError &error) {
            QCOMPARE(error.osErrorCode(), std::optional<int>(28));
        }
        m_faults->failWrites = false;

        const bool appended = trigger != u"explicit";
        // A caller who catches the error must not conclude that the write was undone: 61 is stored
        // in the put and batch cases. The explicit case wrote nothing and still has 59.
        QVERIFY(store->get(key("hot")) == RecordValue::fromInt(appended ? 61 : 59));
        QVERIFY(store->get(key("cold")) == text("still here"));
        // Only a longer file is acceptable. The old frames stay in place because the data file
        // must not be replaced by an incomplete copy.
        QVERIFY(readFile(dataPath()).startsWith(before));
        QCOMPARE(store->writeOffset(), QFileInfo(dataPath()).size());

        store->put(key("after"), text("space is back"));
        store = reopen();
        QCOMPARE(store->keys(), (QList<RecordKey>{key("after"), key("cold"), key("hot")}));
        QVERIFY(store->get(key("hot")) == RecordValue::fromInt(appended ? 61 : 59));
        store->compact();
        QCOMPARE(store->deadEntryCount(), 0);
        QCOMPARE(store->size(), 3);
    }

#ifdef Q_OS_UNIX
    // The operating system's own refusal: a file size limit (as a full disk does) lets the kernel
    // write part of an append and then fail it.
    void fileSizeLimitFailsWritesCleanly_data()
    {
        QTest::addColumn<QString>("operation");
        QTest::newRow("put") << QStringLiteral("put");
        QTest::newRow("batch") << QStringLiteral("batch");
        QTest::newRow("compaction") << QStringLiteral("compaction");
    }
    // Does with a real kernel limit what the other tests do with simulated faults, so it also
    // covers how the real file reports a partial write.
    void fileSizeLimitFailsWritesCleanly()
    {
        QFETCH(QString, operation);
        auto store = open();
        // A frame of more than 3000 bytes cannot fit into the 100 bytes of room left for the put
        // and the batch. In the batch the small frame for "x" would fit, which makes the failure
        // come in the middle.
        const RecordValue page = RecordValue::fromString(QString(3000, u'q'));
        for (quint32 i = 0; i < 20; ++i)
            store->put(RecordKey(i), page);
        store->put(RecordKey(quint32{0}), text("replaced"));
        const QByteArray before = readFile(dataPath());
        const QList<RecordKey> keysBefore = store->keys();

        struct rlimit saved {};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
        // Going over the limit raises SIGXFSZ, which ends the process by default. With the signal
        // ignored, the write call returns an error that the store can handle.
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        // Only the soft limit is lowered. The hard limit stays as it was, so the old value can be
        // set again without special rights.
        struct rlimit limited = saved;
        // Compaction writes a new file: it runs out of room half way through the live frames.
        limited.rlim_cur = operation == u"compaction" ? rlim_t(before.size() / 2) : rlim_t(before.size() + 100);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
        // The result is kept in a flag because QFAIL returns from the test at once and would skip
        // restoring the limit and the signal handler, which apply to the whole process.
        bool failed = false;
        try {
            if (operation == u"put") {
                store->put(key("big"), page);
            } else if (operation == u"batch") {
                store->putAll({{key("x"), text("small")}, {key("big"), page}, {RecordKey(quint32{1}), text("new")}});
            } else {
                store->compact();
            }
        } catch (const FileSystemError &) {
            failed = true;
        }
        // Restored before the first check that can end the test, and before the later put needs
        // room.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
        QVERIFY(failed);

        QCOMPARE(store->keys(), keysBefore);
        QVERIFY(store->get(RecordKey(quint32{1})) == page);
        QCOMPARE(readFile(dataPath()), before);

        store->put(key("later"), text("room again"));
        store = reopen();
        QCOMPARE(store->size(), keysBefore.size() + 1);
        QVERIFY(store->get(RecordKey(quint32{0})) == text("replaced"));
        QVERIFY(store->get(key("later")) == text("room again"));
    }
#endif

    // Pins the lower bound for automatic compaction: 60 dead entries are tolerated, the 61st
    // starts it. With one key, 61 puts leave 60 dead, and the 62nd put tips it over.
    void repeatedPutsCompactAtTheSixtyFirstDeadEntry()
    {
        auto store = open();
        // Serves as a measure only. The file size checks rely on integer frames for the same key
        // having the same size whatever the number.
        const QByteArray one = frame(key("k"), RecordValue::fromInt(0));
        for (int i = 1; i <= 61; ++i)
            store->put(key("k"), RecordValue::fromInt(i));
        QCOMPARE(store->deadEntryCount(), 60);
        QCOMPARE(QFileInfo(dataPath()).size(), 61 * one.size());

        store->put(key("k"), RecordValue::fromInt(62));
        QCOMPARE(store->deadEntryCount(), 0);
        QCOMPARE(readFile(dataPath()), frame(key("k"), RecordValue::fromInt(62)));
        QCOMPARE(store->writeOffset(), one.size());
        // The temporary compaction file must have taken the place of the data file, not stay
        // beside it.
        QVERIFY(!QFile::exists(dataPath() + u'c'));

        store->put(key("j"), RecordValue::fromInt(1));
        store = reopen();
        QCOMPARE(store->keys(), (QList<RecordKey>{key("j"), key("k")}));
        QVERIFY(store->get(key("k")) == RecordValue::fromInt(62));
    }

    // Two puts for each of 31 keys leave 31 dead entries, and deleting all keys makes it 62. No
    // live entry remains, so a share of dead to live entries has nothing to divide by, and the
    // result must be an empty file without delete frames.
    void deletingTheLastKeysLeavesAnEmptyFile()
    {
        auto store = open();
        QList<RecordKey> keys;
        for (quint32 i = 0; i < 31; ++i) {
            keys.append(RecordKey(i));
            store->put(RecordKey(i), RecordValue::fromInt(i));
            store->put(RecordKey(i), RecordValue::fromInt(i + 1));
        }
        QCOMPARE(store->deadEntryCount(), 31);
        store->deleteAll(keys);
        QCOMPARE(store->size(), 0);
        QCOMPARE(store->deadEntryCount(), 0);
        QCOMPARE(QFileInfo(dataPath()).size(), 0);
    }

    // Pins the second condition: besides being more than 60, dead entries must exceed 0.15 of the
    // live ones. At 150 dead the share is exactly 0.15 and nothing happens. The last put makes
    // 151, and a count of 0 right after it shows that compaction did not come one put earlier.
    void fewDeadEntriesAmongManyLiveOnesDoNotCompact()
    {
        auto store = open();
        Batch batch;
        for (quint32 i = 0; i < 1000; ++i)
            batch.append({RecordKey(i), RecordValue::fromInt(i)});
        store->putAll(batch);
        for (quint32 i = 0; i < 100; ++i)
            store->put(RecordKey(i), RecordValue::fromInt(-1));
        QCOMPARE(store->deadEntryCount(), 100); // 100 / 1000 is not above 0.15
        const qint64 size = QFileInfo(dataPath()).size();
        for (quint32 i = 100; i < 151; ++i)
            store->put(RecordKey(i), RecordValue::fromInt(-1));
        QCOMPARE(store->deadEntryCount(), 0); // 151 / 1000 is
        QVERIFY(QFileInfo(dataPath()).size() < size);

        store = reopen();
        QCOMPARE(store->size(), 1000);
        // Keys 150 and 151 lie on either side of the last overwrite, so a mix-up of old and new
        // frames during the copy would show here.
        QVERIFY(store->get(RecordKey(quint32{150})) == RecordValue::fromInt(-1));
        QVERIFY(store->get(RecordKey(quint32{151})) == RecordValue::fromInt(151));
    }

    // Compaction copies live frames in file order, not in key order. The loop alone sets off two
    // compactions, at i = 80 and i = 141, so the large frame is copied several times before the
    // explicit call.
    void compactionKeepsLiveFramesByteForByte()
    {
        auto store = open();
        // Frames larger than the copy buffer, mixed with small ones, so copies straddle buffer ends.
        const RecordValue big = RecordValue::fromString(QString(70'000, u'ж'));
        store->put(key("big"), big);
        for (int i = 0; i < 200; ++i)
            store->put(RecordKey(QString::number(i % 20)), RecordValue::fromInt(i));
        store->put(key("big"), big);
        store->compact();
        QCOMPARE(store->deadEntryCount(), 0);

        // The last round of the loop, i from 180 to 199, holds the live value of each small key.
        // The second "big" was written after them and so comes last.
        QByteArray expected;
        for (int i = 180; i < 200; ++i)
            expected += frame(RecordKey(QString::number(i % 20)), RecordValue::fromInt(i));
        expected += frame(key("big"), big);
        QCOMPARE(readFile(dataPath()), expected);

        store->put(key("after"), RecordValue::fromBool(true));
        store = reopen();
        QCOMPARE(store->size(), 22);
        QVERIFY(store->get(key("big")) == big);
        // The key "7" was last written at i = 187, as 187 % 20 is 7.
        QVERIFY(store->get(key("7")) == RecordValue::fromInt(187));
    }

    // Forty puts leave 39 dead entries, too few for an automatic compaction, so the only attempt
    // is the explicit one, which fails while reading.
    void failedCompactionLeavesTheDataFile()
    {
        auto store = open();
        for (int i = 0; i < 40; ++i)
            store->put(key("a"), RecordValue::fromInt(i));
        const QByteArray before = readFile(dataPath());
        // Only the last frame is live, so hiding the final 3 bytes is enough to make the copy run
        // short. It must be reported and not replace the good file with a truncated one.
        m_faults->readableLimit = before.size() - 3; // the file seems to end inside the live frame
        QVERIFY_THROWS_EXCEPTION(FileSystemError, store->compact());
        QCOMPARE(readFile(dataPath()), before);
        QVERIFY(QFile::exists(dataPath() + u'c'));
        QVERIFY(store->get(key("a")) == RecordValue::fromInt(39));

        // Still marked as scheduled: more dead entries do not start another compaction.
        m_faults->readableLimit = -1;
        m_faults->openedPaths.clear();
        for (int i = 0; i < 30; ++i)
            store->put(key("a"), RecordValue::fromInt(100 + i));
        // The count goes from 39 to 69 and passes 61 on the way without a new attempt. The failed
        // one blocks automatic compaction until the store is reopened.
        QCOMPARE(store->deadEntryCount(), 69);
        QVERIFY(!m_faults->openedPaths.contains(dataPath() + u'c'));

        store = reopen();
        // The data file is complete, so the open discards the leftover copy.
        QVERIFY(!QFile::exists(dataPath() + u'c'));
        QVERIFY(store->get(key("a")) == RecordValue::fromInt(129));
    }

    // The two states an interrupted compaction can leave behind. The frames differ in their value,
    // so the test can tell which file was used.
    void unfinishedCompactionIsRecovered_data()
    {
        QTest::addColumn<bool>("dataFileExists");
        QTest::newRow("data file and compaction file") << true;
        QTest::newRow("only the compaction file") << false;
    }
    // If the data file exists it wins, because the copy beside it may be incomplete. If only the
    // compaction file is there, it becomes the data file, and in both cases no compaction file is
    // left.
    void unfinishedCompactionIsRecovered()
    {
        QFETCH(bool, dataFileExists);
        const QByteArray data = frame(key("from"), text("data"));
        const QByteArray compacted = frame(key("from"), text("compaction"));
        if (dataFileExists)
            writeFile(dataPath(), data);
        writeFile(dataPath() + u'c', compacted);

        auto store = open();
        QVERIFY(store->get(key("from")) == (dataFileExists ? text("data") : text("compaction")));
        QVERIFY(!QFile::exists(dataPath() + u'c'));
        QCOMPARE(readFile(dataPath()), dataFileExists ? data : compacted);
    }

    // Another process holds the store: the snapshot reads what the file says now, takes no lock and leaves
    // the file as it is, a half-written tail included.
    void snapshotReadsAHeldStoreWithoutTouchingIt()
    {
        const auto store = open();
        store->put(key("themeMode"), text("light"));
        store->put(key("accentColor"), RecordValue::fromInt(0xFFE11D48));
        store->put(key("themeMode"), text("dark"));
        store->put(key("gone"), text("soon"));
        store->deleteKey(key("gone"));
        // Seven bytes of a longer frame stand for an append that is still under way. They are
        // added through a second file handle, so the open store knows nothing of them.
        const QByteArray tail = frame(key("late"), text("half")).left(7);
        QFile file(dataPath());
        QVERIFY(file.open(QIODevice::Append));
        file.write(tail);
        file.close();
        const QByteArray before = readFile(dataPath());

        // The name is given with a capital to show that snapshots find the lower-case file in the
        // same way as the registry.
        const StoreSnapshot snapshot = StoreSnapshot::read(m_dir->path(), QStringLiteral("Box"), RecordCodecTable());
        QCOMPARE(snapshot.size(), 2);
        QCOMPARE(snapshot.get(key("themeMode")), text("dark"));
        QCOMPARE(snapshot.get(key("accentColor")), RecordValue::fromInt(0xFFE11D48));
        QVERIFY(!snapshot.get(key("gone")));
        QVERIFY(!snapshot.get(key("late")));
        QCOMPARE(readFile(dataPath()), before);
        QVERIFY(store->isOpen());

        // A store without a file reads as empty, and asking for it must not create one.
        QCOMPARE(StoreSnapshot::read(m_dir->path(), QStringLiteral("missing"), RecordCodecTable()).size(), 0);
        QVERIFY(!QFile::exists(dataPath(QStringLiteral("missing"))));
    }

    // Names are case-insensitive, and an open name leads to one shared object, so two writers with
    // separate offsets cannot arise within a registry. The nested folder does not exist beforehand
    // and has to be created.
    void registryOpensANameOnce()
    {
        m_registry->init(m_dir->path() + QStringLiteral("/nested/db/"));
        auto first = m_registry->open(QStringLiteral("phrasesBox"));
        auto second = m_registry->open(QStringLiteral("PHRASESBOX"));
        QCOMPARE(first.get(), second.get());
        QCOMPARE(first->name(), QStringLiteral("phrasesbox"));
        const QString folder = m_dir->path() + QStringLiteral("/nested/db/");
        QVERIFY(QFile::exists(folder + QStringLiteral("phrasesbox.store")));
        QVERIFY(QFile::exists(folder + QStringLiteral("phrasesbox.lock")));

        first->put(key("a"), text("b"));
        m_registry->closeAll();
        QVERIFY(!QFile::exists(folder + QStringLiteral("phrasesbox.lock")));
        QVERIFY(!m_registry->find(QStringLiteral("phrasesBox")));
        auto third = m_registry->open(QStringLiteral("phrasesBox"));
        // The old pointer is still held here, so its address cannot be reused and the comparison
        // really shows a new object.
        QVERIFY(third.get() != first.get());
        QVERIFY(third->get(key("a")) == text("b"));
    }

    // Opening needs a folder set by init(), and a name that would lead out of that folder is
    // refused as an argument error.
    void registryNeedsAFolderAndValidCodecIds()
    {
        StoreRegistry registry;
        QVERIFY_THROWS_EXCEPTION(StateError, registry.open(QStringLiteral("box")));
        QVERIFY(!registry.isCodecRegistered(0));
        registry.init(m_dir->path());
        QVERIFY_THROWS_EXCEPTION(ArgumentError, registry.open(QStringLiteral("../escape")));
    }

    // After close() the lock file is gone and another process may own the data file, so even reads
    // have to be refused.
    void closedStoreRefusesEveryOperation()
    {
        auto store = open();
        store->put(key("a"), text("b"));
        QSignalSpy closed(store.get(), &RecordStore::closed);
        store->close();
        QCOMPARE(closed.count(), 1);
        QVERIFY(!store->isOpen());
        QVERIFY(!QFile::exists(m_dir->path() + QStringLiteral("/box.lock")));
        // The empty batches matter: they have nothing to write, but the check for a closed store
        // must come before any early return.
        const QList<std::function<void()>> operations{
            [&] { (void)store->get(key("a")); },
            [&] { (void)store->keys(); },
            [&] { (void)store->values(); },
            [&] { (void)store->containsKey(key("a")); },
            [&] { store->put(key("a"), text("c")); },
            [&] { store->putAll({}); },
            [&] { store->deleteKey(key("a")); },
            [&] { store->deleteAll({}); },
            [&] { store->compact(); },
            [&] { (void)store->listenable(); },
        };
        for (const auto &operation : operations) {
            try {
                operation();
                QFAIL("no error");
            } catch (const StateError &error) {
                QCOMPARE(error.message(), QStringLiteral("The store \"box\" has already been closed."));
            }
        }
        store->close(); // a second close does nothing
        QCOMPARE(closed.count(), 1);
    }

    // A listenable follows the store only while something is connected to its signal. With a set
    // of keys it passes on changes to those keys alone.
    void listenableSubscribesOnlyWhileListenedTo()
    {
        auto store = open();
        auto all = store->listenable();
        auto some = store->listenable(QSet<RecordKey>{key("watched")});
        QVERIFY(!all->isSubscribed());

        int allCount = 0;
        int someCount = 0;
        {
            // The receiver has a scope of its own because its destruction is the second way to
            // lose a listener: Qt then drops its connections without a call to disconnect.
            QObject receiver;
            connect(all.get(), &StoreListenable::changed, &receiver, [&] { ++allCount; });
            const auto connection = connect(some.get(), &StoreListenable::changed, &receiver, [&] { ++someCount; });
            QVERIFY(all->isSubscribed());
            QVERIFY(some->isSubscribed());

            store->put(key("watched"), text("1"));
            store->put(key("other"), text("1"));
            store->deleteKey(key("missing"));
            store->deleteKey(key("other"));
            // Two puts and the delete of "other" make three. Deleting "missing" changes nothing
            // and sends nothing, and only the first put concerns "watched".
            QCOMPARE(allCount, 3);
            QCOMPARE(someCount, 1);

            disconnect(connection);
            // QTRY_VERIFY keeps the event loop running while it waits, so the listenable may
            // unsubscribe a little after the disconnect.
            QTRY_VERIFY(!some->isSubscribed());
            QVERIFY(all->isSubscribed());
        }
        // The receiver is gone, and with it the last listener.
        QTRY_VERIFY(!all->isSubscribed());
        store->put(key("watched"), text("2"));
        QCOMPARE(allCount, 3);
        QCOMPARE(someCount, 1);
    }

private:
    using Batch = RecordStore::Batch;
};

// Creates a main() with a core application and no GUI, which is enough for the event loop used
// above. The moc output is included below because the Q_OBJECT class is declared in a source file
// and not in a header.
QTEST_GUILESS_MAIN(TestRecordStore)
#include "tst_record_store.moc"
