#pragma once

#include "core/features/phrases/domain/Phrase.h"
#include "core/storage/RecordCodec.h"

namespace quorvel {

// Stored layout of Phrase (tag 33): fields 0 id, 1 text, 2 usageCount, 5 tagIds, 6 totalUsageCount,
// 7 usageHistory, 3 createdAt, 4 updatedAt, in that order. Files from before fields 5-7 still read.
class PhraseAdapter final : public TypedRecordCodec<Phrase>
{
public:
    static constexpr int codecId = 1;

    [[nodiscard]] int id() const override { return codecId; }
    void writeRecord(ValueWriter &writer, const Phrase &record) const override;
    [[nodiscard]] Phrase readRecord(ValueReader &reader) const override;
};

} // namespace quorvel
