// Counting a use must stay cheap on a large library: it runs on the UI thread after every copy.
// BM_StorePut is the baseline: the bare store write of a record of the same size, so the ratio
// shows what the repository adds on top of the store.

#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <numeric>

using namespace quorvel;

namespace {

constexpr qint64 firstId = 1'700'000'000'000'000;

Phrase samplePhrase(qint64 index)
{
    const QDateTime created = QDateTime::fromMSecsSinceEpoch(firstId / 1000 + index);
    QList<qint64> history(50);
    std::iota(history.begin(), history.end(), created.toMSecsSinceEpoch());
    return Phrase(QString::number(firstId + index),
                  QStringLiteral("Здравствуйте! Спасибо за обращение, ваш запрос №%1 принят в работу.").arg(index), 3,
                  12, history, {QStringLiteral("1700000000000001"), QStringLiteral("1700000000000002")}, created,
                  created);
}

// A library of `size` phrases in a fresh store folder.
class Library
{
public:
    explicit Library(qint64 size)
    {
        m_registry.init(m_folder.path());
        m_registry.registerCodec(std::make_shared<PhraseAdapter>());
        m_registry.registerCodec(std::make_shared<TagAdapter>());
        m_registry.registerCodec(std::make_shared<ImageCardAdapter>());
        m_registry.registerCodec(std::make_shared<ImageFilterAdapter>());
        m_registry.registerCodec(std::make_shared<LabelAdapter>());
        phrases = m_registry.open(QStringLiteral("phrasesBox"));
        RecordStore::Batch batch;
        for (qint64 i = 0; i < size; ++i) {
            const Phrase each = samplePhrase(i);
            batch.append({each.id(), RecordValue::fromRecord(each)});
            shown.append(each);
        }
        phrases->putAll(batch);
        repository = std::make_unique<StorePhraseRepository>(phrases, m_registry.open(QStringLiteral("tagsBox")),
                                                             nullptr, std::make_shared<SystemClock>());
    }

    std::shared_ptr<RecordStore> phrases;
    std::unique_ptr<StorePhraseRepository> repository;
    QList<Phrase> shown; // what the cards on screen hold

private:
    QTemporaryDir m_folder;
    StoreRegistry m_registry;
};

void BM_StorePut(benchmark::State &state)
{
    Library library(state.range(0));
    qsizetype next = 0;
    for (auto _ : state) {
        const Phrase &each = library.shown[next];
        library.phrases->put(each.id(), RecordValue::fromRecord(each));
        next = (next + 1) % library.shown.size();
    }
}

void BM_IncrementUsage(benchmark::State &state)
{
    Library library(state.range(0));
    qsizetype next = 0;
    for (auto _ : state) {
        library.repository->incrementUsage(library.shown[next], 200);
        next = (next + 1) % library.shown.size();
    }
}

// What a screen pays when it reads the phrase list after each counted use.
void BM_IncrementUsageAndReadView(benchmark::State &state)
{
    Library library(state.range(0));
    const ListListenable<Phrase> &view = library.repository->phrasesListenable();
    qsizetype next = 0;
    for (auto _ : state) {
        library.repository->incrementUsage(library.shown[next], 200);
        benchmark::DoNotOptimize(view.value());
        next = (next + 1) % library.shown.size();
    }
}

} // namespace

BENCHMARK(BM_StorePut)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IncrementUsage)->Arg(100)->Arg(10'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IncrementUsageAndReadView)->Arg(10'000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
