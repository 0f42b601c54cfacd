/*
 * Builds phrases around a shared read-only block, derives changed copies and compares phrases by
 * value.
 */
#include "core/features/phrases/domain/Phrase.h"

namespace quorvel {

Phrase::Phrase(QString id, QString text, qint64 usageCount, qint64 totalUsageCount, QList<qint64> usageHistory,
               QStringList tagIds, QDateTime createdAt, QDateTime updatedAt)
    : m_data(std::make_shared<const Data>(Data{std::move(id), std::move(text), usageCount, totalUsageCount,
                                                std::move(usageHistory), std::move(tagIds), std::move(createdAt),
                                                std::move(updatedAt)}))
{
}

// Builds a new block, so other copies of this phrase do not see the change. A set optional wins
// even when it holds 0 or an empty list: usageCount = 0 resets the count, while leaving it unset
// keeps it. PhraseChanges has no createdAt, so that date is carried over.
Phrase Phrase::copyWith(const PhraseChanges &changes) const
{
    const Data &d = *m_data;
    return Phrase(changes.id.value_or(d.id), changes.text.value_or(d.text), changes.usageCount.value_or(d.usageCount),
                  changes.totalUsageCount.value_or(d.totalUsageCount), changes.usageHistory.value_or(d.usageHistory),
                  changes.tagIds.value_or(d.tagIds), d.createdAt, changes.updatedAt.value_or(d.updatedAt));
}

bool operator==(const Phrase &a, const Phrase &b)
{
    // Copies share a block, so equal pointers settle the answer without walking the lists. Phrases
    // built separately can still be equal field by field.
    if (a.m_data == b.m_data) {
        return true;
    }
    const Phrase::Data &x = *a.m_data;
    const Phrase::Data &y = *b.m_data;
    return x.id == y.id && x.text == y.text && x.usageCount == y.usageCount &&
           x.totalUsageCount == y.totalUsageCount && x.usageHistory == y.usageHistory && x.tagIds == y.tagIds &&
           x.createdAt == y.createdAt && x.updatedAt == y.updatedAt;
}

} // namespace quorvel
