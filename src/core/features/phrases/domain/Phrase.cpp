#include "core/features/phrases/domain/Phrase.h"

namespace quorvel {

Phrase::Phrase(QString id, QString text, qint64 usageCount, qint64 totalUsageCount, QList<qint64> usageHistory,
               QStringList tagIds, QDateTime createdAt, QDateTime updatedAt)
    : m_id(std::move(id)), m_text(std::move(text)), m_usageCount(usageCount), m_totalUsageCount(totalUsageCount),
      m_usageHistory(std::move(usageHistory)), m_tagIds(std::move(tagIds)), m_createdAt(std::move(createdAt)),
      m_updatedAt(std::move(updatedAt))
{
}

Phrase Phrase::copyWith(const PhraseChanges &changes) const
{
    return Phrase(changes.id.value_or(m_id), changes.text.value_or(m_text), changes.usageCount.value_or(m_usageCount),
                  changes.totalUsageCount.value_or(m_totalUsageCount), changes.usageHistory.value_or(m_usageHistory),
                  changes.tagIds.value_or(m_tagIds), m_createdAt, changes.updatedAt.value_or(m_updatedAt));
}

bool operator==(const Phrase &a, const Phrase &b)
{
    return a.m_id == b.m_id && a.m_text == b.m_text && a.m_usageCount == b.m_usageCount &&
           a.m_totalUsageCount == b.m_totalUsageCount && a.m_usageHistory == b.m_usageHistory &&
           a.m_tagIds == b.m_tagIds && a.m_createdAt == b.m_createdAt && a.m_updatedAt == b.m_updatedAt;
}

} // namespace quorvel
