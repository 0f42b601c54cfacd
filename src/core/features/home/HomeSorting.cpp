#include "core/features/home/HomeSorting.h"

#include <algorithm>
#include <array>
#include <vector>

namespace quorvel {

namespace {

// Sort keys are read once per item: comparing date-times directly converts them on every comparison. Fields that
// sort newest first are complemented, so that every key sorts ascending.
template <std::size_t N> struct SortKey
{
    std::array<qint64, N> fields;
    qsizetype position;
};

template <typename T, std::size_t N, typename KeyOf> QList<T> sortedByKeys(const QList<T> &items, KeyOf keyOf)
{
    std::vector<SortKey<N>> keys;
    keys.reserve(std::size_t(items.size()));
    for (qsizetype i = 0; i < items.size(); ++i) {
        keys.push_back({keyOf(items.at(i)), i});
    }
    std::stable_sort(keys.begin(), keys.end(),
                     [](const SortKey<N> &a, const SortKey<N> &b) { return a.fields < b.fields; });
    QList<T> sorted;
    sorted.reserve(items.size());
    for (const SortKey<N> &key : keys) {
        sorted.append(items.at(key.position));
    }
    return sorted;
}

// The bitwise complement reverses the order of every 64-bit value; negation would overflow at the lowest one.
qint64 newestFirst(const QDateTime &time)
{
    return ~time.toMSecsSinceEpoch();
}

} // namespace

QList<Phrase> HomeSorting::sortedPhrases(const QList<Phrase> &phrases, bool autoResort)
{
    if (autoResort) {
        return sortedByKeys<Phrase, 3>(phrases, [](const Phrase &phrase) {
            return std::array<qint64, 3>{phrase.usageCount(), newestFirst(phrase.updatedAt()),
                                         newestFirst(phrase.createdAt())};
        });
    }
    return sortedByKeys<Phrase, 2>(phrases, [](const Phrase &phrase) {
        return std::array<qint64, 2>{newestFirst(phrase.createdAt()), newestFirst(phrase.updatedAt())};
    });
}

QList<ImageCard> HomeSorting::sortedImages(const QList<ImageCard> &images)
{
    return sortedByKeys<ImageCard, 2>(images, [](const ImageCard &image) {
        return std::array<qint64, 2>{newestFirst(image.updatedAt()), newestFirst(image.createdAt())};
    });
}

} // namespace quorvel
