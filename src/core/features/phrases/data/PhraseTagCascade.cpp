#include "core/features/phrases/data/PhraseTagCascade.h"

#include "core/features/phrases/domain/Phrase.h"
#include "core/storage/views/StoreRecords.h"

namespace quorvel {

qsizetype removeTagFromPhrases(RecordStore &phrases, const QString &tagId, const QDateTime &now)
{
    RecordStore::Batch batch;
    for (const Phrase &phrase : recordsIn<Phrase>(phrases)) {
        if (!phrase.tagIds().contains(tagId))
            continue;
        QStringList tagIds = phrase.tagIds();
        tagIds.removeAll(tagId);
        batch.append({phrase.id(), RecordValue::fromRecord(phrase.copyWith({.tagIds = tagIds, .updatedAt = now}))});
    }
    if (!batch.isEmpty())
        phrases.putAll(batch);
    return batch.size();
}

} // namespace quorvel
