#pragma once

#include "core/storage/RecordStore.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <utility>

namespace quorvel {

// Typed reads of a store that holds records of one type. Values of any other type are not records
// of this store's kind and are passed over.
template <typename T> [[nodiscard]] QList<T> recordsIn(const RecordStore &store)
{
    QList<T> records;
    records.reserve(store.size());
    store.forEachEntry([&records](const RecordKey &, const RecordValue &value) {
        if (const T *record = value.record<T>())
            records.append(*record);
    });
    return records;
}

// The same with each record's key, for stores whose keys are not simply the record ids.
template <typename T> [[nodiscard]] QList<std::pair<RecordKey, T>> keyedRecordsIn(const RecordStore &store)
{
    QList<std::pair<RecordKey, T>> records;
    records.reserve(store.size());
    store.forEachEntry([&records](const RecordKey &key, const RecordValue &value) {
        if (const T *record = value.record<T>())
            records.append({key, *record});
    });
    return records;
}

template <typename T> [[nodiscard]] std::optional<T> recordIn(const RecordStore &store, const RecordKey &key)
{
    const std::optional<RecordValue> value = store.get(key);
    if (!value)
        return std::nullopt;
    if (const T *record = value->record<T>())
        return *record;
    return std::nullopt;
}

// The elements keyed by `keyOf`; a later element with a key already seen replaces the earlier one
// in the earlier one's place.
template <typename T, typename KeyOf>
[[nodiscard]] QList<std::pair<QString, T>> uniqueByKey(const QList<T> &elements, KeyOf keyOf)
{
    QList<std::pair<QString, T>> entries;
    QHash<QString, qsizetype> positions;
    entries.reserve(elements.size());
    for (const T &element : elements) {
        QString key = keyOf(element);
        const auto seen = positions.constFind(key);
        if (seen != positions.constEnd()) {
            entries[*seen].second = element;
        } else {
            positions.insert(key, entries.size());
            entries.append({std::move(key), element});
        }
    }
    return entries;
}

// One write batch of records under their keys.
template <typename T> [[nodiscard]] RecordStore::Batch recordBatch(const QList<std::pair<QString, T>> &entries)
{
    RecordStore::Batch batch;
    batch.reserve(entries.size());
    for (const auto &[key, record] : entries)
        batch.append({key, RecordValue::fromRecord(record)});
    return batch;
}

// Deletes, in one batch, every key of `store` that holds a T not among `kept` and that `select`
// accepts. Keys of other records are left alone.
template <typename T, typename Select>
void deleteRecordsExcept(RecordStore &store, const QSet<QString> &kept, Select select)
{
    QList<RecordKey> stale;
    for (const auto &[key, record] : keyedRecordsIn<T>(store)) {
        if (select(record) && !(key.isString() && kept.contains(key.toString())))
            stale.append(key);
    }
    store.deleteAll(stale);
}

// Deletes, in one batch, every key of `store` that is not a string among `kept`.
inline void deleteKeysExcept(RecordStore &store, const QSet<QString> &kept)
{
    QList<RecordKey> stale;
    for (const RecordKey &key : store.keys()) {
        if (!(key.isString() && kept.contains(key.toString())))
            stale.append(key);
    }
    store.deleteAll(stale);
}

// The keys of keyed entries, as a set.
template <typename T> [[nodiscard]] QSet<QString> keySet(const QList<std::pair<QString, T>> &entries)
{
    QSet<QString> keys;
    keys.reserve(entries.size());
    for (const auto &entry : entries)
        keys.insert(entry.first);
    return keys;
}

} // namespace quorvel
