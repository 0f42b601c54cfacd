#pragma once

#include "core/common/Clock.h"
#include "core/features/phrases/domain/Tag.h"
#include "core/storage/RecordCodec.h"

#include <memory>

namespace quorvel {

// Stored layout of Tag (tag 34): fields 0 id, 1 name, 2 colorValue, 3 createdAt, 4 updatedAt.
class TagAdapter final : public TypedRecordCodec<Tag>
{
public:
    static constexpr int codecId = 2;

    // "now" for missing dates is read from the clock, once per record.
    explicit TagAdapter(std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    [[nodiscard]] int id() const override { return codecId; }
    void writeRecord(ValueWriter &writer, const Tag &record) const override;
    [[nodiscard]] Tag readRecord(ValueReader &reader) const override;

private:
    std::shared_ptr<const Clock> m_clock;
};

} // namespace quorvel
