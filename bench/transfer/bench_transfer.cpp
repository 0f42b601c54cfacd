// Export and import of a large library, each next to the plain file I/O of the same bytes, with
// the peak memory of every operation.
//
// Peak memory: before each measured operation the process's high-water mark is reset to its
// current resident size (malloc_trim, then writing "5" to /proc/self/clear_refs), and after it the counter
// peak_MB = VmHWM - VmRSS(before) is read from /proc/self/status; the largest value over the
// iterations is reported. Linux only; elsewhere the counter stays 0.

#include "core/common/Clock.h"
#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/images/data/ImageFilterCascade.h"
#include "core/features/images/data/StoreImageRepository.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/labels/data/StoreLabelRepository.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/PhraseTagCascade.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/features/transfer/ExportImportService.h"
#include "core/features/transfer/ImageExportImportService.h"
#include "core/features/transfer/csv/PhraseCsvReader.h"
#include "core/features/transfer/json/PhraseJsonReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreNames.h"
#include "core/storage/StoreRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

#include <malloc.h>
#include <sys/resource.h>

using namespace quorvel;

namespace {

// These four sizes fix the workload. The phrase benchmarks work on 10,000 phrases and 50 tags, the
// image benchmarks on 200 files of 1,048,576 bytes, which is 209,715,200 bytes per export or
// import.
constexpr int phraseCount = 10'000;
constexpr int tagCount = 50;
constexpr int imageCount = 200;
// Has to stay a multiple of 4, because seedImages() fills the buffer in 32-bit words: 1,048,576 /
// 4 = 262,144 words.
constexpr qsizetype imageSize = 1024 * 1024;

// Peak resident memory of one operation, from /proc/self/status.
class PeakMemory
{
public:
    // Call it right before the operation, with a matching stop() right after. m_peak is not
    // cleared here, so one object collects the largest peak over all iterations of a measure()
    // call.
    void start()
    {
        // Freed heap goes back to the system first, so that the peak is not hidden by memory an
        // earlier iteration left resident.
        malloc_trim(0);
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        // QFile buffers this byte and flushes it when `clear` is destroyed, so the mark is reset
        // as start() returns, still ahead of the measured operation. Keep the file object local
        // for that reason.
        if (clear.open(QIODevice::WriteOnly))
            clear.write("5");
        m_before = statusKilobytes("VmRSS:");
    }

    // With 50,000 kB resident before and a high-water mark of 74,576 kB the difference is 24,576
    // kB, which megabytes() gives as 24.0. A negative difference is dropped, since m_peak starts
    // at 0.
    void stop() { m_peak = std::max(m_peak, statusKilobytes("VmHWM:") - m_before); }
    [[nodiscard]] double megabytes() const { return static_cast<double>(m_peak) / 1024.0; }

private:
    // `field` must include the colon, because the rest of the line is parsed as the value: "VmRSS:
    // 51200 kB" is cut to "51200 kB", split at the space and read as 51200. A file that cannot be
    // opened or a field that is absent gives 0, which is how the counter stays 0 without /proc.
    static qint64 statusKilobytes(const char *field)
    {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return 0;
        for (const QByteArray &line : status.readAll().split('\n')) {
            if (line.startsWith(field))
                return line.mid(static_cast<qsizetype>(qstrlen(field))).trimmed().split(' ').first().toLongLong();
        }
        return 0;
    }

    qint64 m_before = 0;
    qint64 m_peak = 0;
};

// Runs `operation` once per iteration with the peak memory measured around it; `reset` runs
// between iterations outside the timing.
// CPU time of every thread of the process, so that the worker's share is counted too.
double processCpuMilliseconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are joined into milliseconds: 2 s and 500,000 µs give 2500 ms. User
    // and system time are then added up, so with several busy threads the result can grow faster
    // than wall time.
    const auto ms = [](const timeval &value) { return value.tv_sec * 1000.0 + value.tv_usec / 1000.0; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// The core of every benchmark here. Only `operation` runs with the timer on; the reset and the
// readings of memory and CPU time fall into paused stretches. `bytes` is the amount one iteration
// is credited with, and it serves only the throughput figure.
template <typename Operation, typename Reset>
void measure(benchmark::State &state, qint64 bytes, Operation operation, Reset reset)
{
    // Both live for the whole call and not for one iteration: the memory figure is a maximum over
    // the iterations, the CPU figure a sum that is averaged at the end.
    PeakMemory memory;
    double cpu = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Must come before memory.start(). What the reset allocates would otherwise raise the
        // high-water mark and be charged to the operation.
        reset();
        memory.start();
        const double cpuBefore = processCpuMilliseconds();
        state.ResumeTiming();
        operation();
        state.PauseTiming();
        // Read before memory.stop(), so that parsing /proc/self/status does not count as CPU time
        // of the operation.
        cpu += processCpuMilliseconds() - cpuBefore;
        memory.stop();
        state.ResumeTiming();
    }
    // The library expects the total over all iterations and divides it by the elapsed time itself.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["peak_MB"] = memory.megabytes();
    // Load-independent: the machine this runs on is shared, so wall time varies with its load.
    state.counters["cpu_ms"] = cpu / static_cast<double>(state.iterations());
}

// For operations that can run again and again without putting anything back first.
template <typename Operation> void measure(benchmark::State &state, qint64 bytes, Operation operation)
{
    measure(state, bytes, operation, [] {});
}

QByteArray readFile(const QString &path)
{
    // A file that cannot be opened gives an empty array, the same result as an empty file.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    // WriteOnly truncates an existing file, so repeated iterations rewrite the target instead of
    // growing it. The destructor flushes and closes the file, which keeps that cost inside the
    // timed call. A failed open writes nothing and reports nothing.
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

// A library of the program's real stores and repositories in a temporary folder.
class BenchLibrary
{
public:
    // Wires the stores, repositories and services by hand. The registry gets its folder and its
    // codecs before the first store is opened, and both repositories share one label repository
    // and one clock.
    BenchLibrary() : m_clock(std::make_shared<SystemClock>())
    {
        m_registry.init(m_dir.filePath(QStringLiteral("db")));
        m_registry.registerCodec(std::make_shared<PhraseAdapter>());
        m_registry.registerCodec(std::make_shared<TagAdapter>(m_clock));
        m_registry.registerCodec(std::make_shared<ImageCardAdapter>(m_clock));
        m_registry.registerCodec(std::make_shared<ImageFilterAdapter>(m_clock));
        m_registry.registerCodec(std::make_shared<LabelAdapter>(m_clock));
        const auto store = [this](const QString &name) { return m_registry.open(name); };
        auto labels = std::make_shared<StoreLabelRepository>(
            StoreLabelRepository::Stores{store(stores::labelsBox()), store(stores::imageFiltersBox()),
                                         store(stores::tagsBox())},
            StoreLabelRepository::Cascades{std::make_shared<PhraseTagCascade>(store(stores::phrasesBox())),
                                           std::make_shared<ImageFilterCascade>(store(stores::imagesBox()))},
            m_clock);
        phrases = std::make_shared<StorePhraseRepository>(store(stores::phrasesBox()), store(stores::tagsBox()), labels,
                                                          m_clock);
        StoreImageRepository::Environment environment;
        environment.clock = m_clock;
        // This callback and the one given to the image service capture `this`, so a BenchLibrary
        // must stay at one address for its whole life. phraseLibrary() and imageLibrary() ensure
        // that by holding it through a unique_ptr.
        environment.imagesDir = [this] { return imagesDir(); };
        images = std::make_shared<StoreImageRepository>(store(stores::imagesBox()), store(stores::imageFiltersBox()),
                                                        labels, environment);
        phraseTransfer = std::make_unique<ExportImportService>(phrases, store(QStringLiteral("settings")), m_clock);
        imageTransfer = std::make_unique<ImageExportImportService>(images, [this] { return imagesDir(); }, m_clock);
    }

    [[nodiscard]] QString path(const QString &name) const { return m_dir.filePath(name); }
    [[nodiscard]] QString imagesDir() const { return m_dir.filePath(QStringLiteral("images")); }

    // 50 tags and 10,000 phrases of 20 to 300 characters with separators, quotes, line breaks,
    // Cyrillic and emoji, up to 3 tags and up to 40 history entries each.
    void seedPhrases()
    {
        // A fixed seed gives the same sequence on each run, so results of different runs refer to
        // the same data.
        QRandomGenerator random(42);
        const QDateTime created(QDate(2024, 1, 1), QTime(8, 0));
        QList<Tag> tags;
        for (int i = 0; i < tagCount; ++i)
            tags.append(Tag(QString::number(1'700'000'000'000'000 + i), QStringLiteral("Тег %1").arg(i), 0xFF3B82F6,
                            created, created));
        const QString words[] = {QStringLiteral("Здравствуйте"), QStringLiteral("hello;"), QStringLiteral("\"quoted\""),
                                 QStringLiteral("line\r\nbreak"), QStringLiteral("👋"), QStringLiteral("order"),
                                 QStringLiteral("номер"), QStringLiteral("status")};
        QList<Phrase> seeded;
        seeded.reserve(phraseCount);
        for (int i = 0; i < phraseCount; ++i) {
            QString text;
            // bounded(280) yields 0 to 279, so the target lies between 20 and 299 UTF-16 units.
            // Whole words are appended until it is reached, so the text can end a little past it:
            // for a target of 20, two times the 12-letter first word with its space give 26.
            const int length = 20 + random.bounded(280);
            while (text.size() < length)
                text += words[random.bounded(8)] + u' ';
            QList<qint64> history;
            // Gives 0 to 39 entries, largest value first and 60,000 apart: h = 3 adds 180,000,
            // then 120,000, then 60,000 to the base.
            for (int h = random.bounded(40); h > 0; --h)
                history.append(1'714'550'000'000 + h * 60'000);
            QStringList tagIds;
            // Draws 0 to 3 tags independently of each other, so one phrase can hold the same tag
            // id twice.
            for (int t = random.bounded(4); t > 0; --t)
                tagIds.append(tags[random.bounded(tagCount)].id());
            seeded.append(Phrase(QString::number(1'710'000'000'000'000 + i), text, random.bounded(50),
                                 random.bounded(500), history, tagIds, created.addSecs(i), created.addSecs(i + 60)));
        }
        // The seed is also kept in the two members, since restorePhrases() needs it to undo what
        // an import changed. Qt lists are implicitly shared, so these assignments copy no
        // elements.
        phrases->replaceAll(seeded, tags);
        m_seedPhrases = seeded;
        m_seedTags = tags;
    }

    // Requires an earlier seedPhrases(); before that both lists are empty, and the call would
    // replace the library with nothing.
    void restorePhrases() { phrases->replaceAll(m_seedPhrases, m_seedTags); }

    // 200 incompressible image files of 1 MB in four types.
    void seedImages()
    {
        QRandomGenerator random(7);
        const QString names[] = {QStringLiteral("a.png"), QStringLiteral("b.jpg"), QStringLiteral("c.webp"),
                                 QStringLiteral("d.gif")};
        // Leaving the buffer uninitialized is fine because fillRange() overwrites all of it before
        // each use. The non-const data() call detaches the array if something still shares the
        // previous image's bytes.
        QByteArray bytes(imageSize, Qt::Uninitialized);
        for (int i = 0; i < imageCount; ++i) {
            random.fillRange(reinterpret_cast<quint32 *>(bytes.data()), imageSize / 4);
            // The names repeat in steps of four, so image 5 uses "b.jpg" and each name occurs 50
            // times. The content is random whatever the extension says.
            images->addImage(ImageAttachment::fromBytes(bytes, names[i % 4]), QStringLiteral("Image %1").arg(i),
                             std::nullopt, {});
        }
    }

    std::shared_ptr<StorePhraseRepository> phrases;
    std::shared_ptr<StoreImageRepository> images;
    std::unique_ptr<ExportImportService> phraseTransfer;
    std::unique_ptr<ImageExportImportService> imageTransfer;

private:
    // Holds the database, the image folder and every file made through path(). QTemporaryDir
    // deletes the folder with its contents when it is destroyed.
    QTemporaryDir m_dir;
    std::shared_ptr<const Clock> m_clock;
    StoreRegistry m_registry;
    QList<Phrase> m_seedPhrases;
    QList<Tag> m_seedTags;
};

// An import as the settings dialog runs it: the preview reads and parses the file, the import
// commits what the preview parsed.
void importJson(ExportImportService &service, const QString &path, bool replace)
{
    // waitFor() blocks until the coroutine has finished and runs an event loop meanwhile, so the
    // complete preview and import fall into the measured time. The prepared data is moved into the
    // import, so each run needs a preview of its own.
    PreparedJsonImport prepared = QCoro::waitFor(service.previewJson(path));
    QCoro::waitFor(service.importJson(std::move(prepared), false, replace));
}

void importCsv(ExportImportService &service, const QString &path, bool replace)
{
    PreparedCsvImport prepared = QCoro::waitFor(service.previewCsv(path));
    QCoro::waitFor(service.importCsv(std::move(prepared), replace));
}

// Built on the first call and then shared by all phrase benchmarks, so a benchmark that changes
// the phrases has to put them back. Callers fetch it before measure(), which keeps the seeding out
// of the figures. The two files exported here are the input of the imports and the reference
// sizes; measured exports write to other names and leave them intact.
BenchLibrary &phraseLibrary()
{
    static const std::unique_ptr<BenchLibrary> library = [] {
        auto made = std::make_unique<BenchLibrary>();
        made->seedPhrases();
        QCoro::waitFor(made->phraseTransfer->exportJson(made->path(QStringLiteral("phrases.json")), false));
        QCoro::waitFor(made->phraseTransfer->exportCsv(made->path(QStringLiteral("phrases.csv"))));
        return made;
    }();
    return *library;
}

// The phrase side --------------------------------------------------------------------------------

void BM_JsonExport(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QString target = library.path(QStringLiteral("out.json"));
    // The size comes from the reference export, because the target may not exist until the
    // operation has run.
    measure(state, QFileInfo(library.path(QStringLiteral("phrases.json"))).size(),
            [&] { QCoro::waitFor(library.phraseTransfer->exportJson(target, false)); });
}

// The bytes are loaded before measure(), so the figures cover the write alone and give the floor
// to compare BM_JsonExport with.
void BM_JsonExportBaseline_WriteSameBytes(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QByteArray bytes = readFile(library.path(QStringLiteral("phrases.json")));
    const QString target = library.path(QStringLiteral("plain.json"));
    measure(state, bytes.size(), [&] { writeFile(target, bytes); });
}

void BM_JsonImportReplace(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QString source = library.path(QStringLiteral("phrases.json"));
    // No reset is passed, because each iteration replaces the phrases with the same file's
    // content.
    measure(state, QFileInfo(source).size(), [&] { importJson(*library.phraseTransfer, source, true); });
}

void BM_JsonImportAppend(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QString source = library.path(QStringLiteral("phrases.json"));
    // Without the reset each iteration would append to the result of the one before and work on an
    // ever larger library.
    measure(
        state, QFileInfo(source).size(), [&] { importJson(*library.phraseTransfer, source, false); },
        [&] { library.restorePhrases(); });
    // The reset runs before each iteration but not after the last one, so the shared library is
    // put back here for the benchmarks that follow.
    library.restorePhrases();
}

// The worker's share of a preview and its import: decoding the file into plain values.
void BM_JsonDecodeOnly(benchmark::State &state)
{
    const QByteArray bytes = readFile(phraseLibrary().path(QStringLiteral("phrases.json")));
    // DoNotOptimize keeps the compiler from discarding a result nobody reads. The input is already
    // in memory, so no file access is measured.
    measure(state, bytes.size(),
            [&] { benchmark::DoNotOptimize(PhraseJsonReader::read(PhraseJsonReader::parse(bytes), 200)); });
}

void BM_JsonImportBaseline_ReadSameBytes(benchmark::State &state)
{
    const QString source = phraseLibrary().path(QStringLiteral("phrases.json"));
    measure(state, QFileInfo(source).size(), [&] { benchmark::DoNotOptimize(readFile(source)); });
}

void BM_CsvExport(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QString target = library.path(QStringLiteral("out.csv"));
    measure(state, QFileInfo(library.path(QStringLiteral("phrases.csv"))).size(),
            [&] { QCoro::waitFor(library.phraseTransfer->exportCsv(target)); });
}

void BM_CsvExportBaseline_WriteSameBytes(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QByteArray bytes = readFile(library.path(QStringLiteral("phrases.csv")));
    const QString target = library.path(QStringLiteral("plain.csv"));
    measure(state, bytes.size(), [&] { writeFile(target, bytes); });
}

void BM_CsvImportReplace(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QString source = library.path(QStringLiteral("phrases.csv"));
    // Unlike the JSON counterpart, this restores the seed before each iteration, so that every
    // replace starts from the same phrases.
    measure(
        state, QFileInfo(source).size(), [&] { importCsv(*library.phraseTransfer, source, true); },
        [&] { library.restorePhrases(); });
    library.restorePhrases();
}

void BM_CsvImportAppend(benchmark::State &state)
{
    BenchLibrary &library = phraseLibrary();
    const QString source = library.path(QStringLiteral("phrases.csv"));
    measure(
        state, QFileInfo(source).size(), [&] { importCsv(*library.phraseTransfer, source, false); },
        [&] { library.restorePhrases(); });
    library.restorePhrases();
}

void BM_CsvDecodeOnly(benchmark::State &state)
{
    const QByteArray bytes = readFile(phraseLibrary().path(QStringLiteral("phrases.csv")));
    // Decodes from memory and touches neither the file nor the stores. The difference to the CSV
    // imports is therefore the cost of reading and committing.
    measure(state, bytes.size(), [&] { benchmark::DoNotOptimize(PhraseCsvReader::read(bytes)); });
}

void BM_CsvImportBaseline_ReadSameBytes(benchmark::State &state)
{
    const QString source = phraseLibrary().path(QStringLiteral("phrases.csv"));
    measure(state, QFileInfo(source).size(), [&] { benchmark::DoNotOptimize(readFile(source)); });
}

// The image side ---------------------------------------------------------------------------------

void importZip(ImageExportImportService &service, const QString &path, bool replace)
{
    // Same two steps as for phrases: the preview's result is moved into the import, so it can be
    // committed only once.
    PreparedImageImport prepared = QCoro::waitFor(service.previewZip(path));
    QCoro::waitFor(service.importZip(std::move(prepared), replace));
}

// Separate from the phrase library and built only when an image benchmark first asks for it, so a
// run filtered to phrases never writes the image files.
BenchLibrary &imageLibrary()
{
    static const std::unique_ptr<BenchLibrary> library = [] {
        auto made = std::make_unique<BenchLibrary>();
        made->seedImages();
        QCoro::waitFor(made->imageTransfer->exportZip(made->path(QStringLiteral("images.zip"))));
        return made;
    }();
    return *library;
}

void BM_ZipExport(benchmark::State &state)
{
    BenchLibrary &library = imageLibrary();
    const QString target = library.path(QStringLiteral("out.zip"));
    // Throughput counts the image bytes and not the archive's size, so it compares directly with
    // the copy baseline.
    measure(state, qint64{imageCount} * imageSize,
            [&] { QCoro::waitFor(library.imageTransfer->exportZip(target)); });
    // Read after measure(), when the export has written the target.
    state.counters["archive_MB"] = static_cast<double>(QFileInfo(target).size()) / (1024.0 * 1024.0);
}

// Reads every image file and writes the bytes into one file.
void BM_ZipExportBaseline_CopySameBytes(benchmark::State &state)
{
    BenchLibrary &library = imageLibrary();
    const QString target = library.path(QStringLiteral("plain.bin"));
    measure(state, qint64{imageCount} * imageSize, [&] {
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            return;
        // Holds the bytes of one image at a time, so the baseline's peak stays near the size of a
        // single file rather than the whole set.
        for (const ImageCard &card : library.images->getAll())
            out.write(readFile(card.imagePath()));
    });
}

void BM_ZipImportReplace(benchmark::State &state)
{
    BenchLibrary &library = imageLibrary();
    const QString source = library.path(QStringLiteral("images.zip"));
    measure(state, qint64{imageCount} * imageSize, [&] { importZip(*library.imageTransfer, source, true); });
    state.counters["archive_MB"] = static_cast<double>(QFileInfo(source).size()) / (1024.0 * 1024.0);
}

// Reads the archive's bytes and writes 200 files of 1 MB.
void BM_ZipImportBaseline_ReadAndWriteSameBytes(benchmark::State &state)
{
    BenchLibrary &library = imageLibrary();
    const QString source = library.path(QStringLiteral("images.zip"));
    const QString folder = library.path(QStringLiteral("plain"));
    // Created ahead of the measurement; writeFile() makes no folders and would silently write
    // nothing.
    QDir().mkpath(folder);
    measure(state, qint64{imageCount} * imageSize, [&] {
        const QByteArray archive = readFile(source);
        // Cuts the archive into equal slices regardless of its entries: i = 199 starts at byte
        // 208,666,624. mid() returns a shorter or empty slice if the archive ends earlier.
        for (int i = 0; i < imageCount; ++i)
            writeFile(folder + QStringLiteral("/%1.bin").arg(i), archive.mid(qsizetype{i} * imageSize, imageSize));
    });
}

} // namespace

// UseRealTime() bases the iteration count and the rates on wall time. The default, CPU time of the
// main thread, would miss work done on a worker thread.
BENCHMARK(BM_JsonExport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonExportBaseline_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonImportReplace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonImportAppend)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonDecodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_JsonImportBaseline_ReadSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvExport)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvExportBaseline_WriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvImportReplace)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvImportAppend)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvDecodeOnly)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CsvImportBaseline_ReadSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();
// The image benchmarks run a fixed three iterations, as each one moves about 200 MB; the library
// would otherwise choose the count itself.
BENCHMARK(BM_ZipExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipExportBaseline_CopySameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipImportReplace)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_ZipImportBaseline_ReadAndWriteSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char **argv)
{
    // As the program does at start-up: with TZ named, glibc keeps its parsed zone instead of
    // checking /etc/localtime on every local-time conversion.
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsEmpty("TZ"))
        qputenv("TZ", ":/etc/localtime");
#endif
    // Must exist before any benchmark runs, because waitFor() depends on Qt's event loop.
    QCoreApplication app(argc, argv);
    // Removes the benchmark library's own flags from argv, so whatever is left for the next check
    // is unknown and ends the program with code 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
