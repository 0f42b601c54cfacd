// The main screen with a large library: a search keystroke (re-filter and repaint), scrolling through every phrase
// frame by frame, and the image grid's resident memory while scrolling through every image. Each is measured next to
// the same work on an empty library in the same run.
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/features/images/domain/ImageRepository.h"
#include "core/features/phrases/domain/PhraseRepository.h"
#include "core/settings/SettingsKeys.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/theme/BundledFonts.h"
#include "ui/widgets/grid/CardGridView.h"

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QThread>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QThreadPool>

#include <benchmark/benchmark.h>
#include <ctime>
#include <memory>

using namespace quorvel;
using namespace quorvel::ui;

namespace {

constexpr int phraseCount = 10000;
const QSize windowSize(1280, 800);

// CPU time of this thread: on a shared machine the wall clock also counts the time other processes had the core.
double threadCpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

const QStringList words = {
    QStringLiteral("договор"),  QStringLiteral("доставка"), QStringLiteral("заказ"),   QStringLiteral("возврат"),
    QStringLiteral("спасибо"),  QStringLiteral("встреча"),  QStringLiteral("отчёт"),   QStringLiteral("оплата"),
    QStringLiteral("клиент"),   QStringLiteral("письмо"),   QStringLiteral("неделя"),  QStringLiteral("пятница"),
    QStringLiteral("менеджер"), QStringLiteral("счёт"),     QStringLiteral("скидка"),  QStringLiteral("адрес"),
};

QList<Phrase> makePhrases(int count)
{
    QRandomGenerator random(7);
    QList<Phrase> phrases;
    phrases.reserve(count);
    const QDateTime base(QDate(2024, 1, 1), QTime(9, 0));
    for (int i = 0; i < count; ++i) {
        QStringList text;
        const int length = 6 + int(random.bounded(18));
        for (int w = 0; w < length; ++w) {
            text.append(words.at(int(random.bounded(words.size()))));
        }
        const QDateTime created = base.addSecs(i * 60);
        const qint64 uses = random.bounded(40);
        phrases.append(Phrase(QString::number(1700000000000000LL + i), text.join(u' '), uses, uses, {}, {}, created,
                              created));
    }
    return phrases;
}

// The program's services over the stores of `registry`, opened the way start-up opens them; no update service, since
// nothing measured here starts one.
std::unique_ptr<AppServices> openServices(StoreRegistry &registry)
{
    return std::make_unique<AppServices>(StorageBootstrap(registry).openStores(), registry,
                                         &AppServices::noUpdates);
}

// A library in a temporary data folder, opened the way start-up opens it, and the main screen over it.
struct Library
{
    explicit Library(int phrases)
    {
        qputenv("FERL_DATA_DIR", dir.path().toUtf8());
        services = openServices(registry);
        if (phrases > 0) {
            services->phrases()->putPhrases(makePhrases(phrases));
        }
        screen = std::make_unique<HomeScreen>(*services, previews);
        screen->resize(windowSize);
        screen->show();
        settle();
        // As for someone who starts typing once the window is there: the work the screen hands to a worker after
        // its first frame (the search index) has finished and been taken over.
        QThreadPool::globalInstance()->waitForDone();
        settle();
    }
    ~Library()
    {
        screen.reset();
        services.reset();
        registry.closeAll();
    }

    static void settle()
    {
        // Lets the posted rebuilds and the entrance timers run; the bench drives the event loop the way the window
        // system would between frames.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }

    // One frame of the grid as the window system would ask for it, into one picture kept from frame to frame as a
    // window's backing store is: a new 4 MB picture per frame would measure the allocator's page faults instead.
    void paintGrid()
    {
        CardGridView *grid = screen->phraseGrid();
        if (frame.size() != grid->viewport()->size()) {
            frame = QImage(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        }
        grid->viewport()->render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }

    QTemporaryDir dir;
    StoreRegistry registry;
    std::unique_ptr<AppServices> services;
    ImagePreviewCache previews;
    std::unique_ptr<HomeScreen> screen;
    QImage frame;
};

// Typing into the search field: every keystroke normalises the query, filters all phrases, rebuilds the frame and
// repaints the grid. The queries are those of someone typing two words letter by letter.
void keystroke(benchmark::State &state, int phrases,
               const QStringList &words = {QStringLiteral("доставк"), QStringLiteral("отчт")}, bool layoutSearch = true)
{
    Library library(phrases);
    library.services->settings()->put(settings::keyboardLayoutSearchKey(), RecordValue::fromBool(layoutSearch));
    Library::settle();
    QStringList typed;
    for (const QString &word : words) {
        for (qsizetype n = 1; n <= word.size(); ++n) {
            typed.append(word.left(n));
        }
    }
    qsizetype next = 0;
    double worst = 0;
    for (auto _ : state) {
        const double start = threadCpuMs();
        library.services->searchText().setText(typed.at(next++ % typed.size()));
        library.screen->rebuildNow();
        library.paintGrid();
        worst = std::max(worst, threadCpuMs() - start);
    }
    state.counters["worst_cpu_ms"] = worst;
    state.counters["cards"] = double(library.screen->phraseModel()->rowCount());
}

void BM_SearchKeystroke(benchmark::State &state)
{
    keystroke(state, phraseCount);
}

void BM_SearchKeystrokeEmptyLibrary(benchmark::State &state)
{
    keystroke(state, 0);
}

// The keystroke with layout search off (range 1 = 0: the query as typed, as before layout search) or on (1: the
// query and its form in the other layout), typing a word in the right layout and then one in the wrong layout
// («ljcnfdr» is «доставк» on the English layout), which only the other form finds.
void BM_SearchKeystrokeLayouts(benchmark::State &state)
{
    keystroke(state, int(state.range(0)), {QStringLiteral("доставк"), QStringLiteral("ljcnfdr")}, state.range(1) == 1);
}

// Scrolling by a wheel step per frame from the top to the very end; near the end of what is built the next page is
// built, so the worst frame is one that grows the grid.
void BM_ScrollThroughAllPhrases(benchmark::State &state)
{
    Library library(phraseCount);
    QScrollBar *bar = library.screen->phraseGrid()->verticalScrollBar();
    double worst = 0;
    qint64 frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bar->setValue(0);
        library.services->searchText().setText(QString());
        library.screen->rebuildNow();
        Library::settle();
        state.ResumeTiming();
        while (bar->value() < bar->maximum() || library.screen->phraseModel()->rowCount() < phraseCount) {
            const double start = threadCpuMs();
            bar->setValue(bar->value() + 120);
            Library::settle();
            library.paintGrid();
            const double spent = threadCpuMs() - start;
            if (qEnvironmentVariableIsSet("QUORVEL_BENCH_TRACE") && spent > 16) {
                qWarning("slow frame %.1f ms at offset %d, %d cards", spent, bar->value(),
                         library.screen->phraseModel()->rowCount());
            }
            worst = std::max(worst, spent);
            ++frames;
            if (bar->value() >= bar->maximum() && library.screen->phraseModel()->rowCount() >= phraseCount) {
                break;
            }
        }
    }
    state.counters["worst_frame_cpu_ms"] = worst;
    state.counters["frames"] = benchmark::Counter(double(frames), benchmark::Counter::kAvgIterations);
    state.counters["cards"] = double(library.screen->phraseModel()->rowCount());
}

// From the repositories being open to the first painted grid: the screen is built (sorting and indexing every
// phrase), laid out and painted once.
void firstFrame(benchmark::State &state, int phrases)
{
    QTemporaryDir dir;
    qputenv("FERL_DATA_DIR", dir.path().toUtf8());
    StoreRegistry registry;
    std::unique_ptr<AppServices> services = openServices(registry);
    if (phrases > 0) {
        services->phrases()->putPhrases(makePhrases(phrases));
    }
    ImagePreviewCache previews;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh view, as start-up gets it: the list is read and sorted again.
        services->phrases()->putPhrases({});
        state.ResumeTiming();
        HomeScreen screen(*services, previews);
        screen.resize(windowSize);
        QImage frame(windowSize, QImage::Format_ARGB32_Premultiplied);
        screen.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    services.reset();
    registry.closeAll();
}

void BM_FirstFrame(benchmark::State &state)
{
    firstFrame(state, phraseCount);
}

void BM_FirstFrameEmptyLibrary(benchmark::State &state)
{
    firstFrame(state, 0);
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:")) {
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
        }
    }
    return 0;
}

// 1,000 photographs of 4000 x 3000, made once and kept between runs: one encoded picture, copied under 1,000 names,
// so that every card decodes a file of its own.
QStringList benchImages()
{
    const QString folder = QDir::temp().filePath(QStringLiteral("quorvel-bench-images"));
    QDir().mkpath(folder);
    const QString first = QDir(folder).filePath(QStringLiteral("photo-0000.jpg"));
    if (!QFile::exists(first)) {
        QImage photo(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&photo);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor(40, 90, 160));
        gradient.setColorAt(1, QColor(220, 140, 60));
        painter.fillRect(photo.rect(), gradient);
        QRandomGenerator random(3);
        for (int i = 0; i < 400; ++i) {
            painter.setBrush(QColor::fromHsv(int(random.bounded(360)), 120, 220));
            painter.drawEllipse(QPointF(random.bounded(4000.0), random.bounded(3000.0)), 60, 60);
        }
        painter.end();
        photo.save(first, "JPEG", 85);
    }
    QStringList paths;
    for (int i = 0; i < 1000; ++i) {
        const QString path = QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(i, 4, 10, QLatin1Char('0')));
        if (!QFile::exists(path)) {
            QFile::copy(first, path);
        }
        paths.append(path);
    }
    return paths;
}

// Scrolling the image grid from the first to the last of 1,000 photographs, with previews decoded into the shared
// cache as the program does; the figure is the process's resident memory, before and at its peak.
void BM_ImageGridScrollMemory(benchmark::State &state)
{
    const QStringList files = benchImages();
    Library library(0);
    QList<ImageCard> cards;
    const QDateTime base(QDate(2024, 1, 1), QTime(9, 0));
    for (int i = 0; i < files.size(); ++i) {
        cards.append(ImageCard(QString::number(1700000000000000LL + i), QStringLiteral("Фото ") + QString::number(i),
                               std::nullopt, files.at(i), {}, base.addSecs(i), base.addSecs(i)));
    }
    library.services->images()->putImages(cards);
    // The screen's own cache, the one the program hands it.
    ImagePreviewCache &cache = library.previews;
    library.services->settings()->put(RecordKey(settings::homeViewModeKey()),
                                          RecordValue::fromString(QStringLiteral("images")));
    Library::settle();
    const double before = residentMb();
    double peak = before;
    CardGridView *grid = library.screen->imageGrid();
    QScrollBar *bar = grid->verticalScrollBar();
    double worst = 0;
    for (auto _ : state) {
        while (true) {
            const double start = threadCpuMs();
            bar->setValue(bar->value() + 120);
            Library::settle();
            QImage frame(grid->viewport()->size(), QImage::Format_ARGB32_Premultiplied);
            grid->viewport()->render(&frame);
            worst = std::max(worst, threadCpuMs() - start);
            // Let the decodes of what is on screen finish, as they would while the user looks.
            for (int i = 0; i < 200 && cache.pendingCount() > 0; ++i) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
                QThread::msleep(2);
            }
            peak = std::max(peak, residentMb());
            if (bar->value() >= bar->maximum() && grid->model()->rowCount() >= files.size()) {
                break;
            }
        }
    }
    state.counters["rss_before_mb"] = before;
    state.counters["rss_peak_mb"] = peak;
    state.counters["cache_mb"] = double(cache.usedBytes()) / (1024.0 * 1024.0);
    state.counters["worst_frame_cpu_ms"] = worst;
    state.counters["cards"] = double(grid->model()->rowCount());
}

} // namespace

BENCHMARK(BM_ImageGridScrollMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_FirstFrameEmptyLibrary)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SearchKeystrokeEmptyLibrary)->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_SearchKeystrokeLayouts)
    ->ArgNames({"phrases", "layouts"})
    ->ArgsProduct({{10'000, 100'000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);
BENCHMARK(BM_ScrollThroughAllPhrases)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // As the program itself does on Linux: glibc then reads the zone file once, not at every conversion.
    if (qEnvironmentVariableIsEmpty("TZ")) {
        qputenv("TZ", QByteArrayLiteral(":/etc/localtime"));
    }
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--make-library") {
        // Fills a data folder for the start-up measurement of startup.sh.
        qputenv("FERL_DATA_DIR", argv[2]);
        StoreRegistry registry;
        const OpenedStores stores = StorageBootstrap(registry).openStores();
        {
            const AppServices services(stores, registry, &AppServices::noUpdates);
            services.phrases()->putPhrases(makePhrases(QByteArray(argv[3]).toInt()));
        }
        registry.closeAll();
        return 0;
    }
    loadBundledFonts();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
