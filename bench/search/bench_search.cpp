#include "SearchCorpus.h"
#include "core/features/home/search/KeyboardLayout.h"
#include "core/features/home/search/SearchCacheKeys.h"
#include "core/features/home/search/SearchFilter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace quorvel;
using namespace quorvel::bench;

namespace {

using Clock = std::chrono::steady_clock;

struct Library
{
    SharedList<BenchPhrase> phrases;
    SearchIndex index;
    qint64 version = 0;
    qsizetype words = 0;
};

Library &library(int count)
{
    static std::map<int, std::unique_ptr<Library>> libraries;
    std::unique_ptr<Library> &library = libraries[count];
    if (!library) {
        library = std::make_unique<Library>();
        library->phrases = std::make_shared<const QList<BenchPhrase>>(SearchCorpus(20240611).phrases(count));
        library->index.rebuild(library->phrases, BenchPhraseAccess{});
        for (SearchIndex::Slot slot = 0; slot < SearchIndex::Slot(count); ++slot) {
            library->words += splitWords(library->index.normalizedText(slot)).size();
        }
    }
    return *library;
}

// The queries a user produces typing the text one character at a time; keystrokes that leave the normalised query
// unchanged (the space between the words) start no search.
QStringList keystrokes(int which)
{
    static const QStringList typed{QString::fromUtf8("оплата заказа"), QStringLiteral("invoice payment")};
    QStringList queries;
    const QString text = typed.at(which);
    for (qsizetype length = 1; length <= text.size(); ++length) {
        const QString query = normalizeSearchText(text.left(length));
        if (queries.isEmpty() || queries.back() != query) {
            queries.append(query);
        }
    }
    return queries;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double threadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Wall and processor time of single keystrokes. The machine is shared, so the processor time, which leaves out
// the time the thread waited for a core, is reported beside the wall time.
class KeystrokeTimer
{
public:
    // Runs one keystroke's search (a callable returning the result list) and times it.
    template <typename Search> void time(Search &&search)
    {
        const Clock::time_point wallStart = Clock::now();
        const double cpuStart = threadCpuSeconds();
        const auto result = std::forward<Search>(search)();
        benchmark::DoNotOptimize(result.get());
        const double wall = secondsSince(wallStart);
        const double cpu = threadCpuSeconds() - cpuStart;
        m_cpu += cpu;
        m_worstCpu = std::max(m_worstCpu, cpu);
        m_session += wall;
        m_wall += wall;
        m_worst = std::max(m_worst, wall);
        ++m_keys;
        m_lastKept = result->size();
    }

    // Wall time of the session since the last call, for the benchmark's manual timing.
    double takeSession() { return std::exchange(m_session, 0.0); }

    void report(benchmark::State &state) const
    {
        state.counters["ms_per_key"] = m_wall / double(m_keys) * 1e3;
        state.counters["cpu_ms_per_key"] = m_cpu / double(m_keys) * 1e3;
        state.counters["worst_key_ms"] = m_worst * 1e3;
        state.counters["worst_key_cpu_ms"] = m_worstCpu * 1e3;
        state.counters["kept_last"] = double(m_lastKept);
    }

private:
    double m_session = 0;
    double m_wall = 0;
    double m_cpu = 0;
    double m_worst = 0;
    double m_worstCpu = 0;
    qsizetype m_keys = 0;
    qsizetype m_lastKept = 0;
};

// Types the benchmark's query once per iteration. startSession runs untimed before each session; keystroke(query,
// timer) prepares what it needs and times its search through the timer.
template <typename StartSession, typename Keystroke>
void typeQueries(benchmark::State &state, StartSession startSession, Keystroke keystroke)
{
    const QStringList queries = keystrokes(int(state.range(1)));
    KeystrokeTimer timer;
    for (auto _ : state) {
        startSession();
        for (const QString &query : queries) {
            keystroke(query, timer);
        }
        state.SetIterationTime(timer.takeSession());
    }
    timer.report(state);
}

QList<BenchPhrase> filterByPlainRule(const QList<BenchPhrase> &phrases, const std::vector<QString> &texts,
                                     const std::vector<QStringList> &words, const QString &query,
                                     LevenshteinCache &distances)
{
    const QStringList queryWords = splitWords(query);
    QList<BenchPhrase> kept;
    for (qsizetype i = 0; i < phrases.size(); ++i) {
        const auto at = std::size_t(i);
        if (matchesSearch(texts[at], words[at], query, queryWords, distances)) {
            kept.append(phrases.at(i));
        }
    }
    return kept;
}

// Each session starts on a freshly built index, so query words are remembered only from the earlier keystrokes of
// the same session, as after a change of the library. With narrowed (range 2 = 1), a tag selection hands the
// search a new list object of half the phrases on every keystroke, so positions are mapped to slots by id each time.
void BM_FilterBySearch_Typing(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const bool narrowed = state.range(2) == 1;
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    const QSet<QString> selection = narrowed ? QSet<QString>{QStringLiteral("even")} : QSet<QString>{};
    const auto startSession = [&] {
        lib.index.clear();
        lib.index.rebuild(lib.phrases, BenchPhraseAccess{});
        ++lib.version;
    };
    typeQueries(state, startSession, [&](const QString &query, KeystrokeTimer &timer) {
        SharedList<BenchPhrase> input = lib.phrases;
        if (narrowed) {
            QList<BenchPhrase> even;
            for (const BenchPhrase &phrase : *lib.phrases) {
                if (phrase.tagIds.first().toInt() % 2 == 0) {
                    even.append(phrase);
                }
            }
            input = std::make_shared<const QList<BenchPhrase>>(std::move(even));
        }
        timer.time([&] {
            const QString key = buildPhraseSearchCacheKey(true, query, lib.version, selection);
            return filterBySearch(input, query, key, memo, lib.index, distances, BenchPhraseAccess{});
        });
    });
    state.counters["vocabulary"] = double(lib.index.vocabulary().size());
    state.counters["words"] = double(lib.words);
}

// Baseline: a plain scan for the query as a substring of every normalised text, keeping the items it finds.
void BM_SubstringScan_Typing(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    typeQueries(
        state, [] {},
        [&](const QString &query, KeystrokeTimer &timer) {
            timer.time([&] {
                QList<BenchPhrase> kept;
                for (qsizetype i = 0; i < lib.phrases->size(); ++i) {
                    if (lib.index.normalizedText(SearchIndex::Slot(i)).contains(query)) {
                        kept.append(lib.phrases->at(i));
                    }
                }
                return std::make_shared<const QList<BenchPhrase>>(std::move(kept));
            });
        });
}

// Baseline: the matching rule applied item by item, with texts and word lists cached per item and the distance
// cache kept warm across keystrokes and sessions. Also checks that the fast filter gives the same items.
void BM_PlainRule_Typing(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    std::vector<QString> texts;
    std::vector<QStringList> words;
    for (qsizetype i = 0; i < lib.phrases->size(); ++i) {
        texts.push_back(lib.index.normalizedText(SearchIndex::Slot(i)));
        words.push_back(splitWords(texts.back()));
    }
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    for (const QString &query : keystrokes(int(state.range(1)))) {
        const QList<BenchPhrase> expected = filterByPlainRule(*lib.phrases, texts, words, query, distances);
        const SharedList<BenchPhrase> actual =
            filterBySearch(lib.phrases, query, query, memo, lib.index, distances, BenchPhraseAccess{});
        const bool same = std::equal(expected.cbegin(), expected.cend(), actual->cbegin(), actual->cend(),
                                     [](const BenchPhrase &a, const BenchPhrase &b) { return a.id == b.id; });
        if (!same) {
            state.SkipWithError("the indexed filter disagrees with the plain rule");
            return;
        }
    }
    typeQueries(
        state, [] {},
        [&](const QString &query, KeystrokeTimer &timer) {
            timer.time([&] {
                return std::make_shared<const QList<BenchPhrase>>(
                    filterByPlainRule(*lib.phrases, texts, words, query, distances));
            });
        });
}

// A rebuild of the screen with nothing changed: the key is built again (range 1 = 1) or kept (0), and the memo
// answers with the list object it returned before.
void BM_FilterBySearch_MemoHit(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const bool buildKey = state.range(1) == 1;
    const QString query = keystrokes(0).back();
    const QSet<QString> selection{QStringLiteral("1700000000000001"), QStringLiteral("1700000000000002")};
    const QString firstKey = buildPhraseSearchCacheKey(true, query, lib.version, selection);
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    const SharedList<BenchPhrase> first =
        filterBySearch(lib.phrases, query, firstKey, memo, lib.index, distances, BenchPhraseAccess{});
    for (auto _ : state) {
        const QString key = buildKey ? buildPhraseSearchCacheKey(true, query, lib.version, selection) : firstKey;
        const SharedList<BenchPhrase> again =
            filterBySearch(lib.phrases, query, key, memo, lib.index, distances, BenchPhraseAccess{});
        if (again.get() != first.get()) {
            state.SkipWithError("the memo returned another list object");
            return;
        }
        benchmark::DoNotOptimize(again.get());
    }
}

// The first build of the index, or one after the vocabulary was emptied: every phrase is normalised and split.
void BM_SearchIndex_ColdBuild(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    SearchIndex index;
    for (auto _ : state) {
        index.clear();
        const Clock::time_point start = Clock::now();
        index.rebuild(lib.phrases, BenchPhraseAccess{});
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(index.itemCount());
    }
}

// The usual library change: one phrase is counted (range 1 = 0) or edited (range 1 = 1), and the screen receives
// a new list object holding the same phrases otherwise.
void BM_SearchIndex_RebuildAfterOneChange(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const bool textChanged = state.range(1) == 1;
    SearchIndex index;
    index.rebuild(lib.phrases, BenchPhraseAccess{});
    int round = 0;
    for (auto _ : state) {
        QList<BenchPhrase> changed = *lib.phrases;
        BenchPhrase &phrase = changed[(round++ * 7919) % changed.size()];
        ++phrase.usageCount;
        if (textChanged) {
            phrase.text += QStringLiteral(" правка") + QString::number(round);
        }
        const auto list = std::make_shared<const QList<BenchPhrase>>(std::move(changed));
        const Clock::time_point start = Clock::now();
        index.rebuild(list, BenchPhraseAccess{});
        state.SetIterationTime(secondsSince(start));
        benchmark::DoNotOptimize(index.itemCount());
    }
}

// One keystroke as the main screen receives it: the normalised query and its form in the other keyboard layout.
struct LayoutKeystroke
{
    QString query;
    QString otherLayout;
};

// The keystrokes of typing one of three texts character by character: «оплата заказа», «invoice payment», and
// «оплата заказа» typed in the English layout («jgkfnf pfrfpf»), which only the other layout's form finds. Keystrokes
// that change neither form start no search.
std::vector<LayoutKeystroke> layoutKeystrokes(int which)
{
    static const QStringList typed{QString::fromUtf8("оплата заказа"), QStringLiteral("invoice payment"),
                                   QStringLiteral("jgkfnf pfrfpf")};
    std::vector<LayoutKeystroke> keys;
    const QString text = typed.at(which);
    for (qsizetype length = 1; length <= text.size(); ++length) {
        const QString raw = text.left(length);
        LayoutKeystroke key{normalizeSearchText(raw), otherLayoutSearchQuery(raw)};
        if (keys.empty() || keys.back().query != key.query || keys.back().otherLayout != key.otherLayout) {
            keys.push_back(std::move(key));
        }
    }
    return keys;
}

// The filter while a query is typed, with layout search off (range 2 = 0: the query as typed only, the filter as it
// was before layout search) or on (1: both forms, the memo key carrying the second). The same keystrokes in both, on
// a freshly built index per session as in BM_FilterBySearch_Typing.
void BM_FilterBySearch_TypingLayouts(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const std::vector<LayoutKeystroke> keys = layoutKeystrokes(int(state.range(1)));
    const bool layoutSearch = state.range(2) == 1;
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    KeystrokeTimer timer;
    for (auto _ : state) {
        lib.index.clear();
        lib.index.rebuild(lib.phrases, BenchPhraseAccess{});
        ++lib.version;
        for (const LayoutKeystroke &key : keys) {
            timer.time([&] {
                if (!layoutSearch) {
                    const QString memoKey = buildPhraseSearchCacheKey(true, key.query, lib.version, {});
                    return filterBySearch(lib.phrases, key.query, memoKey, memo, lib.index, distances,
                                          BenchPhraseAccess{});
                }
                const QString memoKey = buildPhraseSearchCacheKey(true, key.query, lib.version, {}, key.otherLayout);
                return filterBySearch(lib.phrases, key.query, key.otherLayout, memoKey, memo, lib.index, distances,
                                      BenchPhraseAccess{});
            });
        }
        state.SetIterationTime(timer.takeSession());
    }
    timer.report(state);
    state.counters["keys"] = double(keys.size());
}

// Both sizes with both queries; for the filter a third argument, 1 for the tag-narrowed list.
void typingArguments(benchmark::internal::Benchmark *benchmark, bool withNarrowed)
{
    benchmark->ArgNames(withNarrowed ? std::vector<std::string>{"phrases", "query", "narrowed"}
                                     : std::vector<std::string>{"phrases", "query"});
    for (const std::int64_t phrases : {10'000, 100'000}) {
        for (const std::int64_t query : {0, 1}) {
            benchmark->Args(withNarrowed ? std::vector<std::int64_t>{phrases, query, 0}
                                         : std::vector<std::int64_t>{phrases, query});
        }
        if (withNarrowed) {
            benchmark->Args({phrases, 0, 1});
        }
    }
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_FilterBySearch_Typing)->Apply([](auto *benchmark) { typingArguments(benchmark, true); });
BENCHMARK(BM_FilterBySearch_TypingLayouts)
    ->ArgNames({"phrases", "query", "layouts"})
    ->ArgsProduct({{10'000, 100'000}, {0, 1, 2}, {0, 1}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SubstringScan_Typing)->Apply([](auto *benchmark) { typingArguments(benchmark, false); });
BENCHMARK(BM_PlainRule_Typing)
    ->ArgNames({"phrases", "query"})
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterBySearch_MemoHit)
    ->ArgNames({"phrases", "buildKey"})
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 1})
    ->Unit(benchmark::kNanosecond);
BENCHMARK(BM_SearchIndex_ColdBuild)->Arg(10'000)->Arg(100'000)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SearchIndex_RebuildAfterOneChange)
    ->ArgNames({"phrases", "text"})
    ->Args({10'000, 0})
    ->Args({10'000, 1})
    ->Args({100'000, 0})
    ->Args({100'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
