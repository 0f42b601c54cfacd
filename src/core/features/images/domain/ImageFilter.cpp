/*
 * Builds filters and derives changed copies of them. copyWith leaves the original as it was.
 */
#include "core/features/images/domain/ImageFilter.h"

namespace quorvel {

ImageFilter::ImageFilter(QString id, QString name, quint32 colorValue, QDateTime createdAt, QDateTime updatedAt)
    : m_id(std::move(id)), m_name(std::move(name)), m_colorValue(colorValue), m_createdAt(std::move(createdAt)),
      m_updatedAt(std::move(updatedAt))
{
}

ImageFilter ImageFilter::copyWith(const ImageFilterChanges &changes) const
{
    // Each absent change falls back to the current value. With only name set, the copy differs in
    // name alone, and updatedAt moves only when the caller passes it.
    return ImageFilter(m_id, changes.name.value_or(m_name), changes.colorValue.value_or(m_colorValue), m_createdAt,
                       changes.updatedAt.value_or(m_updatedAt));
}

bool operator==(const ImageFilter &a, const ImageFilter &b)
{
    return a.m_id == b.m_id && a.m_name == b.m_name && a.m_colorValue == b.m_colorValue &&
           a.m_createdAt == b.m_createdAt && a.m_updatedAt == b.m_updatedAt;
}

} // namespace quorvel
