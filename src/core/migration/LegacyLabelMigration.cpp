/*
 * Turns stored tags and image filters into labels in one pass. Both stores are read in full,
 * converted, and screened by collect() into a single batch that is written at once. The done
 * marker is set last, so an error thrown earlier leaves the marker unset and the next call starts
 * over; labels that did get written are then skipped by their key.
 */
#include "core/migration/LegacyLabelMigration.h"

#include "core/features/images/domain/ImageFilterConversions.h"
#include "core/features/labels/domain/LabelRepository.h"
#include "core/features/phrases/domain/TagConversions.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/views/StoreRecords.h"

namespace quorvel {

namespace {

const QString doneKey = QStringLiteral("labelsMigrationDone");

bool isMarked(const RecordStore &migrationMeta)
{
    // A missing marker, or one stored as another type, counts as not done; the type is tested
    // first so that toBool() only reads a boolean.
    const std::optional<RecordValue> marker = migrationMeta.get(doneKey);
    return marker && marker->type() == RecordValue::Type::boolean && marker->toBool();
}

// Adds the legacy records of one scope that have a name and no label yet.
void collect(const QList<Label> &legacy, const RecordStore &labels, RecordStore::Batch &batch)
{
    for (const Label &label : legacy) {
        const QString name = label.name().trimmed();
        if (name.isEmpty())
            continue;
        const QString key = LabelRepository::storageKey(label.scope(), label.id());
        // Keeps a label the user may already have, and makes a repeated run harmless.
        if (labels.containsKey(key))
            continue;
        const Label migrated =
            label.copyWith({.name = name, .updatedAt = normalisedUpdatedAt(label.createdAt(), label.updatedAt())});
        batch.append({key, RecordValue::fromRecord(migrated)});
    }
}

} // namespace

bool migrateLegacyLabelsIfNeeded(RecordStore &imageFilters, RecordStore &labels, RecordStore &migrationMeta,
                                 RecordStore &tags)
{
    if (isMarked(migrationMeta)) {
        AppLogger::info(LogChannel::storage, QStringLiteral("labels migration skipped: done flag already set"));
        return false;
    }

    QList<Label> legacyTags;
    for (const Tag &tag : recordsIn<Tag>(tags))
        legacyTags.append(labelFromTag(tag));
    QList<Label> legacyFilters;
    for (const ImageFilter &filter : recordsIn<ImageFilter>(imageFilters))
        legacyFilters.append(labelFromFilter(filter));

    RecordStore::Batch batch;
    collect(legacyTags, labels, batch);
    collect(legacyFilters, labels, batch);
    if (!batch.isEmpty())
        labels.putAll(batch);
    // Set even when the batch was empty, so that an installation with nothing to copy does not
    // scan both stores again.
    migrationMeta.put(doneKey, RecordValue::fromBool(true));

    AppLogger::info(LogChannel::storage, QStringLiteral("labels migration completed items=") +
                                             QString::number(batch.size()) + QStringLiteral(" done=true"));
    return true;
}

} // namespace quorvel
