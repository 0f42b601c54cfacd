/*
 * Rewrites the image cards that carry a given label id, collecting the changed copies first and
 * storing them together after the scan.
 */
#include "core/features/images/data/ImageFilterCascade.h"

#include "core/features/images/domain/ImageCard.h"
#include "core/storage/views/StoreRecords.h"

namespace quorvel {

ImageFilterCascade::ImageFilterCascade(std::shared_ptr<RecordStore> images) : m_images(std::move(images)) {}

void ImageFilterCascade::removeLabel(const QString &labelId, const QDateTime &now)
{
    RecordStore::Batch batch;
    for (const ImageCard &card : recordsIn<ImageCard>(*m_images)) {
        if (!card.filterIds().contains(labelId))
            continue;
        QStringList filterIds = card.filterIds();
        // Repeated ids go too: removing "a" from a, b, a leaves b. Cards without the id keep their
        // updatedAt.
        filterIds.removeAll(labelId);
        batch.append({card.id(), RecordValue::fromRecord(card.copyWith({.filterIds = filterIds, .updatedAt = now}))});
    }
    if (!batch.isEmpty())
        m_images->putAll(batch);
}

} // namespace quorvel
