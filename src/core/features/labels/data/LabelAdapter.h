#pragma once

#include "core/common/Clock.h"
#include "core/features/labels/domain/Label.h"
#include "core/storage/RecordCodec.h"

#include <memory>

namespace quorvel {

// Stored layout of Label (tag 37): fields 0 id, 1 name, 2 colorValue, 3 createdAt, 4 updatedAt, 5 scope text.
// Reading is lenient: labels were written by several older versions.
class LabelAdapter final : public TypedRecordCodec<Label>
{
public:
    static constexpr int codecId = 5;

    // "now" for missing dates is read from the clock, once per record.
    explicit LabelAdapter(std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    [[nodiscard]] int id() const override { return codecId; }
    void writeRecord(ValueWriter &writer, const Label &record) const override;
    [[nodiscard]] Label readRecord(ValueReader &reader) const override;

private:
    std::shared_ptr<const Clock> m_clock;
};

} // namespace quorvel
