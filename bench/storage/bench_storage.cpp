// Record store against its baselines, side by side in one run:
//   open (load 100,000 phrases)  vs  SQLite (WAL) reading the same rows into Phrase objects
//                                vs  reading the file and computing its CRC-32 (the floor)
//   put one phrase (one batch)   vs  SQLite insert of one row per transaction (WAL, synchronous=NORMAL)
//   compact the store            vs  a plain file copy
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/domain/Phrase.h"
#include "core/storage/FrameCodec.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstring>
#include <filesystem>
#include <malloc.h>
#include <memory>
#include <sqlite3.h>
#include <stdexcept>
#include <sys/resource.h>
#include <zlib.h>

using namespace quorvel;

namespace {

// Size of the shared library and the divisor for the per-phrase figures. Library writes the store
// in batches of 1000 and has no write after its loop, so this must stay a multiple of 1000 or the
// last phrases go missing from the store.
constexpr int phraseCount = 100'000;
// Base of all ids. Base plus index keeps 16 digits, so ids sorted as text, as SQLite does, come
// out in index order.
constexpr qint64 baseMicros = 1'700'000'000'000'000;

// Deterministic text of about 200 characters, Russian with some Latin, as real phrases are.
QString phraseText(quint32 seed)
{
    static const QStringList words =
        QStringLiteral("добрый день спасибо за обращение ваш заказ отправлен сегодня трек номер "
                       "ответим в течение часа please find attached invoice meeting tomorrow at "
                       "с уважением поддержка клиентов уточните пожалуйста адрес доставки")
            .split(u' ');
    QString text;
    text.reserve(220);
    // Arithmetic wraps at 32 bits, which unsigned types allow. Seed 0 starts at 12345; the first
    // step gives 87628868, shifted right by 8 that is 342300, and modulo the 30 words it picks
    // index 0.
    quint32 state = seed * 2654435761u + 12345u;
    while (text.size() < 200) {
        state = state * 1664525u + 1013904223u;
        // The low bits of a generator of this kind repeat in short cycles, so they are shifted out
        // before the modulo.
        text += words.at(static_cast<qsizetype>((state >> 8) % static_cast<quint32>(words.size())));
        text += u' ';
    }
    return text;
}

// Depends on the index alone, so the store and the database receive equal phrases. Index 7 gives
// id 1700000000000007, usage count 1, total 3, one history entry and the single tag
// 1700000000900000.
Phrase makePhrase(int index)
{
    const QString id = QString::number(baseMicros + index);
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(baseMicros / 1000 + index);
    QList<qint64> history;
    for (int i = 0; i < index % 6; ++i)
        history.append(baseMicros / 1000 + index + i * 1000);
    QStringList tags;
    for (int i = 0; i < index % 3; ++i)
        tags.append(QString::number(baseMicros + 900'000 + i));
    return Phrase(id, phraseText(static_cast<quint32>(index)), index % 6, index % 6 + 2, history, tags, created,
                  created.addSecs(60));
}

// Page faults served without disk access, counted for the whole process since it started, so only
// differences between two readings mean anything.
long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Voluntary context switches: a thread gave up the processor itself, for example to wait for a
// read or a lock.
long waits()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_nvcsw;
}

// Counts the page faults and the heap growth of the timed part of each iteration.
class FaultCounter
{
public:
    void start()
    {
        m_started = minorFaults();
        m_waitsStarted = waits();
        m_heapStarted = mallinfo2().uordblks;
    }
    // Call it while the loaded data is still alive; after the data is freed the heap growth would
    // no longer include it.
    void stop()
    {
        m_total += minorFaults() - m_started;
        m_waits += waits() - m_waitsStarted;
        // Converted to double before subtracting, because the unsigned difference would wrap if
        // the heap had shrunk.
        m_heapTotal += static_cast<double>(mallinfo2().uordblks) - static_cast<double>(m_heapStarted);
    }
    void report(benchmark::State &state) const
    {
        const auto iterations = static_cast<double>(state.iterations());
        state.counters["faults"] = benchmark::Counter(static_cast<double>(m_total) / iterations);
        state.counters["waits"] = benchmark::Counter(static_cast<double>(m_waits) / iterations);
        // Average growth in bytes per iteration, spread over the library: 60,000,000 bytes come
        // out as 600. It fits only benchmarks that load all phrases in each iteration.
        state.counters["heap_per_phrase"] = benchmark::Counter(m_heapTotal / iterations / phraseCount);
    }

private:
    long m_started = 0;
    long m_total = 0;
    long m_waitsStarted = 0;
    long m_waits = 0;
    size_t m_heapStarted = 0;
    double m_heapTotal = 0;
};

// Gives freed memory back to the system, so that every open starts as in a new process: each
// page it fills is a fresh page with its fault.
void freshHeap()
{
    malloc_trim(0);
}

// ROW and DONE count as success because results of sqlite3_step pass through here too. Call it
// right after the checked call, since sqlite3_errmsg describes the latest one on the connection.
void check(int code, sqlite3 *db, const char *what)
{
    if (code != SQLITE_OK && code != SQLITE_DONE && code != SQLITE_ROW)
        throw std::runtime_error(std::string(what) + ": " + sqlite3_errmsg(db));
}

// Copies the raw 8-byte integers in the machine's byte order, so three entries make 24 bytes.
// BM_SqliteReadAll undoes this with a plain memcpy.
QByteArray packHistory(const QList<qint64> &history)
{
    return QByteArray(reinterpret_cast<const char *>(history.constData()),
                      history.size() * static_cast<qsizetype>(sizeof(qint64)));
}

// The data shared by every benchmark: a store and a SQLite database with the same 100,000 phrases.
class Library
{
public:
    static Library &instance()
    {
        static Library library;
        return library;
    }

    [[nodiscard]] QString folder() const { return m_dir.path(); }
    // Has to match the file that the store opened as phrasesBox writes, because the read and copy
    // benchmarks open it directly.
    [[nodiscard]] QString storeFile() const { return m_dir.filePath(QStringLiteral("phrasesbox.store")); }
    [[nodiscard]] QByteArray sqlitePath() const
    {
        return QFile::encodeName(m_dir.filePath(QStringLiteral("phrases.db")));
    }

    [[nodiscard]] std::unique_ptr<StoreRegistry> registry() const
    {
        auto registry = std::make_unique<StoreRegistry>();
        registry->init(folder());
        registry->registerCodec(std::make_shared<PhraseAdapter>());
        return registry;
    }

private:
    Library()
    {
        const auto reg = registry();
        const auto store = reg->open(QStringLiteral("phrasesBox"));
        RecordStore::Batch batch;
        for (int i = 0; i < phraseCount; ++i) {
            const Phrase phrase = makePhrase(i);
            batch.append({RecordKey(phrase.id()), RecordValue::fromRecord(phrase)});
            if (batch.size() == 1000) {
                store->putAll(batch);
                batch.clear();
            }
        }
        reg->closeAll();
        writeSqlite();
    }

    void writeSqlite()
    {
        sqlite3 *db = nullptr;
        check(sqlite3_open(sqlitePath().constData(), &db), db, "open");
        check(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                           "CREATE TABLE phrases(id TEXT PRIMARY KEY, text TEXT NOT NULL, usage_count INTEGER,"
                           " total_usage_count INTEGER, usage_history BLOB, tag_ids TEXT, created_at INTEGER,"
                           " updated_at INTEGER);",
                           nullptr, nullptr, nullptr),
              db, "schema");
        // One transaction around all rows; otherwise each insert would commit on its own.
        check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db, "begin");
        sqlite3_stmt *insert = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO phrases VALUES(?,?,?,?,?,?,?,?)", -1, &insert, nullptr), db, "prep");
        for (int i = 0; i < phraseCount; ++i)
            bindAndStep(db, insert, makePhrase(i));
        // The statement has to go first: sqlite3_close refuses to close a connection that still
        // has one.
        sqlite3_finalize(insert);
        // The checkpoint moves the rows from the write-ahead log into the main file and empties
        // the log, so later reads find them in the database itself. It can do so only after the
        // commit.
        check(sqlite3_exec(db, "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);", nullptr, nullptr, nullptr), db, "commit");
        sqlite3_close(db);
    }

public:
    // Expects a prepared insert with eight parameters in the order of the table's columns. Used
    // for the bulk load and for BM_SqliteInsertOne, so both write rows in the same form.
    static void bindAndStep(sqlite3 *db, sqlite3_stmt *insert, const Phrase &phrase)
    {
        const QByteArray id = phrase.id().toUtf8();
        const QByteArray text = phrase.text().toUtf8();
        const QByteArray history = packHistory(phrase.usageHistory());
        // Ids are digits only, so a comma can separate them. No tags gives an empty string.
        const QByteArray tags = phrase.tagIds().join(u',').toUtf8();
        // Parameters are numbered from 1, while the reader's columns start at 0. SQLITE_TRANSIENT
        // makes SQLite copy the bytes, so the local arrays may go when the function returns.
        sqlite3_bind_text(insert, 1, id.constData(), static_cast<int>(id.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 3, phrase.usageCount());
        sqlite3_bind_int64(insert, 4, phrase.totalUsageCount());
        sqlite3_bind_blob(insert, 5, history.constData(), static_cast<int>(history.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, tags.constData(), static_cast<int>(tags.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int64(insert, 7, phrase.createdAt().toMSecsSinceEpoch());
        sqlite3_bind_int64(insert, 8, phrase.updatedAt().toMSecsSinceEpoch());
        check(sqlite3_step(insert), db, "insert");
        // A stepped statement must be reset before it can take new bindings; all eight are set
        // again on the next call.
        sqlite3_reset(insert);
    }

private:
    QTemporaryDir m_dir;
};

// ---- open ------------------------------------------------------------------------------------

void BM_StoreOpen(benchmark::State &state)
{
    const Library &library = Library::instance();
    FaultCounter faults;
    for (auto _ : state) {
        faults.start();
        auto registry = library.registry();
        auto store = registry->open(QStringLiteral("phrasesBox"));
        benchmark::DoNotOptimize(store->size());
        faults.stop();
        state.PauseTiming(); // freeing 100,000 records is not part of opening
        // Both have to be gone before freshHeap runs, or the pages of the records stay in the
        // process and the next open takes fewer faults.
        store.reset();
        registry.reset();
        freshHeap();
        state.ResumeTiming();
    }
    faults.report(state);
    state.SetItemsProcessed(state.iterations() * phraseCount);
}

void BM_SqliteReadAll(benchmark::State &state)
{
    const Library &library = Library::instance();
    FaultCounter faults;
    for (auto _ : state) {
        faults.start();
        sqlite3 *db = nullptr;
        check(sqlite3_open(library.sqlitePath().constData(), &db), db, "open");
        sqlite3_stmt *select = nullptr;
        check(sqlite3_prepare_v2(db, "SELECT * FROM phrases ORDER BY id", -1, &select, nullptr), db, "prep");
        auto phrases = std::make_unique<QList<Phrase>>();
        phrases->reserve(phraseCount);
        while (sqlite3_step(select) == SQLITE_ROW) {
            // Copies the column into a QString at once, because SQLite's pointer is valid only
            // until the next step.
            const auto text = [select](int column) {
                return QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(select, column)),
                                         sqlite3_column_bytes(select, column));
            };
            QList<qint64> history(sqlite3_column_bytes(select, 4) / static_cast<int>(sizeof(qint64)));
            // A zero-length blob comes back as a null pointer, which memcpy must not be given.
            if (!history.isEmpty())
                std::memcpy(history.data(), sqlite3_column_blob(select, 4), static_cast<size_t>(history.size()) * 8);
            const QString tags = text(5);
            // Splitting an empty string would give a list with one empty id, hence the check for
            // no tags.
            phrases->append(Phrase(text(0), text(1), sqlite3_column_int64(select, 2), sqlite3_column_int64(select, 3),
                                   std::move(history), tags.isEmpty() ? QStringList() : tags.split(u','),
                                   QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(select, 6)),
                                   QDateTime::fromMSecsSinceEpoch(sqlite3_column_int64(select, 7))));
        }
        sqlite3_finalize(select);
        sqlite3_close(db);
        benchmark::DoNotOptimize(phrases->size());
        faults.stop();
        state.PauseTiming();
        phrases.reset();
        freshHeap();
        state.ResumeTiming();
    }
    faults.report(state);
    state.SetItemsProcessed(state.iterations() * phraseCount);
}

void BM_ReadFileAndCrc(benchmark::State &state)
{
    const Library &library = Library::instance();
    std::unique_ptr<char[]> buffer(new char[256 * 1024]);
    for (auto _ : state) {
        QFile file(library.storeFile());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
            throw std::runtime_error("cannot open the store file");
        // With a null buffer zlib returns the starting value. Feeding each result into the next
        // call gives the same checksum as one pass over the whole file.
        uLong crc = crc32(0L, nullptr, 0);
        qint64 got = 0;
        while ((got = file.read(buffer.get(), 256 * 1024)) > 0)
            crc = crc32(crc, reinterpret_cast<const Bytef *>(buffer.get()), static_cast<uInt>(got));
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(library.storeFile()).size());
}

// ---- put one ---------------------------------------------------------------------------------

void BM_StorePutOne(benchmark::State &state)
{
    // A folder of its own keeps the added phrases out of the shared library. Declared first, it is
    // destroyed last, after the registry.
    QTemporaryDir dir;
    StoreRegistry registry;
    registry.init(dir.path());
    registry.registerCodec(std::make_shared<PhraseAdapter>());
    const auto store = registry.open(QStringLiteral("phrasesBox"));
    const Phrase phrase = makePhrase(7);
    int index = 0;
    for (auto _ : state) {
        // A new id each time makes every put an addition, not a replacement: 1700000000100000 for
        // the first, 1700000000119999 for the last of 20,000. Building the phrase is timed here
        // and in BM_SqliteInsertOne alike.
        const Phrase next = phrase.copyWith({.id = QString::number(baseMicros + phraseCount + index++)});
        store->put(RecordKey(next.id()), RecordValue::fromRecord(next));
    }
    registry.closeAll();
}

void BM_SqliteInsertOne(benchmark::State &state)
{
    QTemporaryDir dir;
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("one.db")));
    sqlite3 *db = nullptr;
    check(sqlite3_open(path.constData(), &db), db, "open");
    check(sqlite3_exec(db,
                       "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                       "CREATE TABLE phrases(id TEXT PRIMARY KEY, text TEXT NOT NULL, usage_count INTEGER,"
                       " total_usage_count INTEGER, usage_history BLOB, tag_ids TEXT, created_at INTEGER,"
                       " updated_at INTEGER);",
                       nullptr, nullptr, nullptr),
          db, "schema");
    sqlite3_stmt *insert = nullptr;
    check(sqlite3_prepare_v2(db, "INSERT INTO phrases VALUES(?,?,?,?,?,?,?,?)", -1, &insert, nullptr), db, "prep");
    const Phrase phrase = makePhrase(7);
    int index = 0;
    for (auto _ : state) {
        // One row per transaction (autocommit), the statement prepared once.
        const Phrase next = phrase.copyWith({.id = QString::number(baseMicros + phraseCount + index++)});
        // Autocommit ends the transaction inside the step. The id is the primary key, so a
        // repeated one would make check throw.
        Library::bindAndStep(db, insert, next);
    }
    sqlite3_finalize(insert);
    sqlite3_close(db);
}

// ---- compaction ------------------------------------------------------------------------------

void BM_StoreCompact(benchmark::State &state)
{
    const Library &library = Library::instance();
    auto registry = library.registry();
    const auto store = registry->open(QStringLiteral("phrasesBox"));
    for (auto _ : state)
        store->compact();
    state.SetBytesProcessed(state.iterations() * QFileInfo(library.storeFile()).size());
    registry->closeAll();
}

void BM_FileCopy(benchmark::State &state)
{
    const Library &library = Library::instance();
    const std::filesystem::path from(QFile::encodeName(library.storeFile()).toStdString());
    const std::filesystem::path to(QFile::encodeName(library.folder() + QStringLiteral("/copy.store")).toStdString());
    // From the second iteration the target exists; without overwrite_existing copy_file would
    // throw.
    for (auto _ : state)
        std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing);
    state.SetBytesProcessed(state.iterations() * QFileInfo(library.storeFile()).size());
    std::filesystem::remove(to);
}

// The copy the program itself uses for files (Qt).
void BM_FileCopyQt(benchmark::State &state)
{
    const Library &library = Library::instance();
    const QString to = library.folder() + QStringLiteral("/copy.store");
    for (auto _ : state) {
        // QFile::copy does not replace an existing file, so the last copy is removed first, and
        // that removal is part of the measured time.
        QFile::remove(to);
        if (!QFile::copy(library.storeFile(), to))
            throw std::runtime_error("QFile::copy failed");
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(library.storeFile()).size());
    QFile::remove(to);
}

// The same copy done the way a program without kernel help does it: 64,000-byte reads and writes.
void BM_FileCopyBuffered(benchmark::State &state)
{
    const Library &library = Library::instance();
    const QString to = library.folder() + QStringLiteral("/copy.store");
    std::unique_ptr<char[]> buffer(new char[64'000]);
    for (auto _ : state) {
        QFile in(library.storeFile());
        QFile out(to);
        if (!in.open(QIODevice::ReadOnly | QIODevice::Unbuffered) ||
            !out.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered))
            throw std::runtime_error("cannot open the files to copy");
        qint64 got = 0;
        while ((got = in.read(buffer.get(), 64'000)) > 0) {
            if (out.write(buffer.get(), got) != got)
                throw std::runtime_error("short write");
        }
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(library.storeFile()).size());
    // All three copy benchmarks use this name, so each removes its copy and leaves nothing behind
    // for the next.
    QFile::remove(to);
}

} // namespace

// Benchmarks run in this order by default. BM_StoreCompact works on the shared store file, so
// moving it can change which state of that file the open, the raw read and the copies work with.
BENCHMARK(BM_StoreOpen)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SqliteReadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_ReadFileAndCrc)->Unit(benchmark::kMillisecond)->MinTime(2.0);
// Fixed at 20,000 for both inserts, so the store and the table grow to the same number of phrases.
BENCHMARK(BM_StorePutOne)->Unit(benchmark::kMicrosecond)->Iterations(20'000);
BENCHMARK(BM_SqliteInsertOne)->Unit(benchmark::kMicrosecond)->Iterations(20'000);
BENCHMARK(BM_StoreCompact)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FileCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FileCopyQt)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_FileCopyBuffered)->Unit(benchmark::kMillisecond)->MinTime(2.0);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    Library::instance(); // built before the first measurement
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
