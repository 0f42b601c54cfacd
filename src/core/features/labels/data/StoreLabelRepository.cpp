/*
 * Keeps the labels of both scopes in one store, each under a key made of scope and id. Names are
 * trimmed on every write: add and update throw for a blank one, while put and replaceScope skip
 * it. Reads go through labelsOfScope, either directly or through a view cached for the scope.
 * Times come from the injected clock, and a change time earlier than the creation time is raised
 * before it is stored.
 */
#include "core/features/labels/data/StoreLabelRepository.h"

#include "core/common/Errors.h"
#include "core/common/Moment.h"
#include "core/common/RecordIdRules.h"
#include "core/features/labels/data/LabelsOfScope.h"
#include "core/features/labels/data/ScopedLabelsListenable.h"
#include "core/storage/RecordStore.h"
#include "core/storage/views/StoreRecords.h"

namespace quorvel {

StoreLabelRepository::StoreLabelRepository(Stores stores, Cascades cascades, std::shared_ptr<const Clock> clock)
    : m_stores(std::move(stores)), m_cascades(std::move(cascades)), m_clock(std::move(clock))
{
}

StoreLabelRepository::~StoreLabelRepository() = default;

QString StoreLabelRepository::requireName(const QString &name)
{
    QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        throw ArgumentError(QStringLiteral("Label name cannot be empty."));
    return trimmed;
}

QList<Label> StoreLabelRepository::listByScope(LabelScope scope) const
{
    return labelsOfScope(*m_stores.labels, scope);
}

const ListListenable<Label> &StoreLabelRepository::listByScopeListenable(LabelScope scope)
{
    // operator[] inserts a null pointer for a scope not asked for before, so the view is built on
    // first use and the returned reference lives as long as the repository.
    auto &view = m_views[scope];
    if (!view) {
        RecordStore &legacy = scope == LabelScope::phrases ? *m_stores.tags : *m_stores.imageFilters;
        view = std::make_unique<ScopedLabelsListenable>(scope, *m_stores.labels, legacy);
    }
    return *view;
}

std::optional<Label> StoreLabelRepository::add(LabelScope scope, const QString &name, quint32 colorValue)
{
    // The name is checked before the store, so a blank one throws even when the store is closed.
    const QString trimmed = requireName(name);
    RecordStore &labels = *m_stores.labels;
    if (!labels.isOpen())
        return std::nullopt;
    const Moment now = Moment::now(*m_clock);
    // The generator gets the microsecond time and a test for ids already taken in this scope; the
    // other scope may hold the same id, as its keys differ.
    const QString id = m_ids.next(now.microseconds, [&labels, scope](const QString &candidate) {
        return labels.containsKey(storageKey(scope, candidate));
    });
    Label label(id, trimmed, colorValue, now.local(), now.local(), scope);
    labels.put(storageKey(scope, id), RecordValue::fromRecord(label));
    return label;
}

void StoreLabelRepository::update(const Label &label)
{
    const QString trimmed = requireName(label.name());
    const QDateTime now = Moment::now(*m_clock).local();
    const Label updated = label.copyWith(
        {.name = trimmed, .createdAt = label.createdAt(), .updatedAt = normalisedUpdatedAt(label.createdAt(), now)});
    m_stores.labels->put(storageKey(label.scope(), label.id()), RecordValue::fromRecord(updated));
}

void StoreLabelRepository::put(const Label &label)
{
    const QString trimmed = label.name().trimmed();
    if (trimmed.isEmpty())
        return;
    const Label stored =
        label.copyWith({.name = trimmed, .updatedAt = normalisedUpdatedAt(label.createdAt(), label.updatedAt())});
    m_stores.labels->put(storageKey(label.scope(), label.id()), RecordValue::fromRecord(stored));
}

void StoreLabelRepository::remove(const QString &id, LabelScope scope)
{
    const QDateTime now = Moment::now(*m_clock).local();
    LabelDeletionCascade &cascade = scope == LabelScope::phrases ? *m_cascades.phrases : *m_cascades.images;
    // The cascade runs first: if it throws, the label record is still stored and the removal can
    // be repeated.
    cascade.removeLabel(id, now);
    m_stores.labels->deleteKey(storageKey(scope, id));
}

void StoreLabelRepository::replaceScope(LabelScope scope, const QList<Label> &labels)
{
    QList<Label> named;
    for (const Label &label : labels) {
        const QString trimmed = label.name().trimmed();
        if (!trimmed.isEmpty())
            named.append(label.copyWith({.name = trimmed,
                                         .updatedAt = normalisedUpdatedAt(label.createdAt(), label.updatedAt()),
                                         .scope = scope}));
    }
    // Keys use the given scope, so a label handed in with another scope still lands in this one.
    // They are all checked before the first write, so a bad id leaves the store as it was.
    const auto entries = uniqueByKey(named, [scope](const Label &label) { return storageKey(scope, label.id()); });
    for (const auto &entry : entries)
        requireValidRecordId(entry.first, QStringLiteral("Invalid label id: "));

    RecordStore &store = *m_stores.labels;
    // Writing comes before deleting, so a failure between the two steps leaves surplus labels
    // rather than missing ones. An empty list writes nothing and goes straight to clearing the
    // scope.
    if (!entries.isEmpty())
        store.putAll(recordBatch(entries));
    deleteRecordsExcept<Label>(store, keySet(entries), [scope](const Label &label) { return label.scope() == scope; });
}

} // namespace quorvel
