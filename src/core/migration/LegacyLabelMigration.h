#pragma once

namespace quorvel {

class RecordStore;

// Copies the tags of "tagsBox" and the image filters of "imageFiltersBox" into the labels store,
// once per installation; the marker "labelsMigrationDone" in the migration store remembers it.
// A label that already exists is never overwritten, and the old stores are left as they are.
// Returns true when it migrated, false when the marker was already set. Store errors pass through.
bool migrateLegacyLabelsIfNeeded(RecordStore &imageFilters, RecordStore &labels, RecordStore &migrationMeta,
                                 RecordStore &tags);

} // namespace quorvel
