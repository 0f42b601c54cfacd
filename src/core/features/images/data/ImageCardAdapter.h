#pragma once

#include "core/common/Clock.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/storage/RecordCodec.h"

#include <memory>

namespace quorvel {

// Stored layout of ImageCard (tag 35): fields 0 id, 1 title, 2 description (null when none), 3 imagePath,
// 6 filterIds, 4 createdAt, 5 updatedAt, in that order.
class ImageCardAdapter final : public TypedRecordCodec<ImageCard>
{
public:
    static constexpr int codecId = 3;

    // "now" for missing dates is read from the clock, once per record.
    explicit ImageCardAdapter(std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>());

    [[nodiscard]] int id() const override { return codecId; }
    void writeRecord(ValueWriter &writer, const ImageCard &record) const override;
    [[nodiscard]] ImageCard readRecord(ValueReader &reader) const override;

private:
    std::shared_ptr<const Clock> m_clock;
};

} // namespace quorvel
