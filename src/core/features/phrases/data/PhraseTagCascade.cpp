/*
 * Scans the stored phrases for one label id, rebuilds those that carry it and hands them to the
 * store together.
 */
#include "core/features/phrases/data/PhraseTagCascade.h"

#include "core/features/phrases/domain/Phrase.h"
#include "core/storage/views/StoreRecords.h"

namespace quorvel {

PhraseTagCascade::PhraseTagCascade(std::shared_ptr<RecordStore> phrases) : m_phrases(std::move(phrases)) {}

void PhraseTagCascade::removeLabel(const QString &labelId, const QDateTime &now)
{
    RecordStore::Batch batch;
    for (const Phrase &phrase : recordsIn<Phrase>(*m_phrases)) {
        if (!phrase.tagIds().contains(labelId))
            continue;
        QStringList tagIds = phrase.tagIds();
        // removeAll drops repeats too: [a, b, a] without a becomes [b].
        tagIds.removeAll(labelId);
        batch.append({phrase.id(), RecordValue::fromRecord(phrase.copyWith({.tagIds = tagIds, .updatedAt = now}))});
    }
    if (!batch.isEmpty())
        m_phrases->putAll(batch);
}

} // namespace quorvel
