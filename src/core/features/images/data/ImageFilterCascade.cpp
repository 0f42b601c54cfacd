#include "core/features/images/data/ImageFilterCascade.h"

#include "core/features/images/domain/ImageCard.h"
#include "core/storage/views/StoreRecords.h"

namespace quorvel {

qsizetype removeFilterFromImages(RecordStore &images, const QString &filterId, const QDateTime &now)
{
    RecordStore::Batch batch;
    for (const ImageCard &card : recordsIn<ImageCard>(images)) {
        if (!card.filterIds().contains(filterId))
            continue;
        QStringList filterIds = card.filterIds();
        filterIds.removeAll(filterId);
        batch.append({card.id(), RecordValue::fromRecord(card.copyWith({.filterIds = filterIds, .updatedAt = now}))});
    }
    if (!batch.isEmpty())
        images.putAll(batch);
    return batch.size();
}

} // namespace quorvel
