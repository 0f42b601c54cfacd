/*
 * Builds image cards and derives changed copies from them, leaving the source card as it was.
 * Fields without a change are carried over.
 */
#include "core/features/images/domain/ImageCard.h"

namespace quorvel {

ImageCard::ImageCard(QString id, QString title, std::optional<QString> description, QString imagePath,
                     QStringList filterIds, QDateTime createdAt, QDateTime updatedAt)
    : m_id(std::move(id)), m_title(std::move(title)), m_description(std::move(description)),
      m_imagePath(std::move(imagePath)), m_filterIds(std::move(filterIds)), m_createdAt(std::move(createdAt)),
      m_updatedAt(std::move(updatedAt))
{
}

ImageCard ImageCard::copyWith(const ImageCardChanges &changes) const
{
    // The flag is applied last and wins: a change with description "x" and clearDescription set
    // gives a card with no description.
    std::optional<QString> description = changes.description ? changes.description : m_description;
    if (changes.clearDescription)
        description.reset();
    // An empty filter list is still a value and removes all filters; only an unset one keeps them.
    // updatedAt is not advanced by itself, so callers pass the new time.
    return ImageCard(m_id, changes.title.value_or(m_title), std::move(description),
                     changes.imagePath.value_or(m_imagePath), changes.filterIds.value_or(m_filterIds), m_createdAt,
                     changes.updatedAt.value_or(m_updatedAt));
}

// Compares every field, so two versions of one card with the same id differ once a date or path
// does.
bool operator==(const ImageCard &a, const ImageCard &b)
{
    return a.m_id == b.m_id && a.m_title == b.m_title && a.m_description == b.m_description &&
           a.m_imagePath == b.m_imagePath && a.m_filterIds == b.m_filterIds && a.m_createdAt == b.m_createdAt &&
           a.m_updatedAt == b.m_updatedAt;
}

} // namespace quorvel
