#pragma once

#include "core/common/Clock.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/storage/RecordCodec.h"

#include <memory>

namespace quorvel {

// Stored layout of ImageFilter (tag 36): fields 0 id, 1 name, 2 createdAt, 3 updatedAt, 4 colorValue.
class ImageFilterAdapter final : public TypedRecordCodec<ImageFilter>
{
public:
    static constexpr int codecId = 4;

    // "now" for missing dates is read from the clock, once per record.
    explicit ImageFilterAdapter(std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    [[nodiscard]] int id() const override { return codecId; }
    void writeRecord(ValueWriter &writer, const ImageFilter &record) const override;
    [[nodiscard]] ImageFilter readRecord(ValueReader &reader) const override;

private:
    std::shared_ptr<const Clock> m_clock;
};

} // namespace quorvel
