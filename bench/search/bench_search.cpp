#include "SearchCorpus.h"

#include "core/features/home/search/SearchCacheKeys.h"
#include "core/features/home/search/SearchFilter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <map>
#include <memory>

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

void reportPerKeystroke(benchmark::State &state, double totalSeconds, double worstSeconds, qsizetype keys)
{
    const double perKey = totalSeconds / double(state.iterations()) / double(keys);
    state.counters["ms_per_key"] = perKey * 1e3;
    state.counters["worst_key_ms"] = worstSeconds * 1e3;
}

// Each iteration is one typing session over a freshly built index: query words are remembered only from the
// earlier keystrokes of the same session, as after a change of the library.
void BM_FilterBySearch_Typing(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const QStringList queries = keystrokes(int(state.range(1)));
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    double total = 0;
    double worst = 0;
    qsizetype kept = 0;
    for (auto _ : state) {
        lib.index.rebuild(lib.phrases, BenchPhraseAccess{});
        ++lib.version;
        double session = 0;
        for (const QString &query : queries) {
            const Clock::time_point start = Clock::now();
            const QString key = buildPhraseSearchCacheKey(true, query, lib.version, {});
            const SharedList<BenchPhrase> result =
                filterBySearch(lib.phrases, query, key, memo, lib.index, distances, BenchPhraseAccess{});
            benchmark::DoNotOptimize(result.get());
            const double seconds = secondsSince(start);
            session += seconds;
            worst = std::max(worst, seconds);
            kept = result->size();
        }
        state.SetIterationTime(session);
        total += session;
    }
    reportPerKeystroke(state, total, worst, queries.size());
    state.counters["vocabulary"] = double(lib.index.vocabulary().size());
    state.counters["words"] = double(lib.words);
    state.counters["kept_last"] = double(kept);
}

// The same session when a tag selection hands the search a new, narrowed list object on every keystroke.
void BM_FilterBySearch_TypingNarrowedList(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const QStringList queries = keystrokes(int(state.range(1)));
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        lib.index.rebuild(lib.phrases, BenchPhraseAccess{});
        ++lib.version;
        double session = 0;
        for (const QString &query : queries) {
            QList<BenchPhrase> narrowed;
            for (const BenchPhrase &phrase : *lib.phrases) {
                if (phrase.tagIds.first().toInt() % 2 == 0) {
                    narrowed.append(phrase);
                }
            }
            const auto narrowedList = std::make_shared<const QList<BenchPhrase>>(std::move(narrowed));
            const Clock::time_point start = Clock::now();
            const QString key = buildPhraseSearchCacheKey(true, query, lib.version, {QStringLiteral("even")});
            const SharedList<BenchPhrase> result =
                filterBySearch(narrowedList, query, key, memo, lib.index, distances, BenchPhraseAccess{});
            benchmark::DoNotOptimize(result.get());
            const double seconds = secondsSince(start);
            session += seconds;
            worst = std::max(worst, seconds);
        }
        state.SetIterationTime(session);
        total += session;
    }
    reportPerKeystroke(state, total, worst, queries.size());
}

// Baseline: a plain scan for the query as a substring of every normalised text, keeping the items it finds.
void BM_SubstringScan_Typing(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const QStringList queries = keystrokes(int(state.range(1)));
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        double session = 0;
        for (const QString &query : queries) {
            const Clock::time_point start = Clock::now();
            QList<BenchPhrase> kept;
            for (qsizetype i = 0; i < lib.phrases->size(); ++i) {
                if (lib.index.normalizedText(SearchIndex::Slot(i)).contains(query)) {
                    kept.append(lib.phrases->at(i));
                }
            }
            const auto result = std::make_shared<const QList<BenchPhrase>>(std::move(kept));
            benchmark::DoNotOptimize(result.get());
            const double seconds = secondsSince(start);
            session += seconds;
            worst = std::max(worst, seconds);
        }
        state.SetIterationTime(session);
        total += session;
    }
    reportPerKeystroke(state, total, worst, queries.size());
}

// Baseline: the matching rule applied item by item, with texts and word lists cached per item and the distance
// cache kept warm across keystrokes and sessions. Also checks that the fast filter gives the same items.
void BM_PlainRule_Typing(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const QStringList queries = keystrokes(int(state.range(1)));
    std::vector<QString> texts;
    std::vector<QStringList> words;
    for (qsizetype i = 0; i < lib.phrases->size(); ++i) {
        texts.push_back(lib.index.normalizedText(SearchIndex::Slot(i)));
        words.push_back(splitWords(texts.back()));
    }
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    for (const QString &query : queries) {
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
    double total = 0;
    double worst = 0;
    for (auto _ : state) {
        double session = 0;
        for (const QString &query : queries) {
            const Clock::time_point start = Clock::now();
            const auto result = std::make_shared<const QList<BenchPhrase>>(
                filterByPlainRule(*lib.phrases, texts, words, query, distances));
            benchmark::DoNotOptimize(result.get());
            const double seconds = secondsSince(start);
            session += seconds;
            worst = std::max(worst, seconds);
        }
        state.SetIterationTime(session);
        total += session;
    }
    reportPerKeystroke(state, total, worst, queries.size());
}

// A rebuild of the screen with nothing changed: the key is built again and the memo answers.
void BM_FilterBySearch_MemoHit(benchmark::State &state)
{
    Library &lib = library(int(state.range(0)));
    const QString query = keystrokes(0).back();
    const QSet<QString> selection{QStringLiteral("1700000000000001"), QStringLiteral("1700000000000002")};
    LevenshteinCache distances;
    SearchResultMemo<BenchPhrase> memo;
    const SharedList<BenchPhrase> first =
        filterBySearch(lib.phrases, query, buildPhraseSearchCacheKey(true, query, lib.version, selection), memo,
                       lib.index, distances, BenchPhraseAccess{});
    for (auto _ : state) {
        const QString key = buildPhraseSearchCacheKey(true, query, lib.version, selection);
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

void typingArguments(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"phrases", "query"});
    for (const int phrases : {10'000, 100'000}) {
        for (const int query : {0, 1}) {
            benchmark->Args({phrases, query});
        }
    }
    benchmark->UseManualTime()->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(BM_FilterBySearch_Typing)->Apply(typingArguments);
BENCHMARK(BM_SubstringScan_Typing)->Apply(typingArguments);
BENCHMARK(BM_FilterBySearch_TypingNarrowedList)->Apply(typingArguments);
BENCHMARK(BM_PlainRule_Typing)->ArgNames({"phrases", "query"})->Args({10'000, 0})->Args({10'000, 1})->Args({100'000, 0})
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterBySearch_MemoHit)->Arg(10'000)->Arg(100'000)->Unit(benchmark::kNanosecond);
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
