#pragma once

#include "core/storage/RecordCodec.h"

#include <array>
#include <memory>
#include <typeindex>
#include <unordered_map>

namespace quorvel {

// The registered record codecs, found by id when reading and by record type when writing.
class RecordCodecTable
{
public:
    // Throws ArgumentError for an id outside 0..223, an id registered twice, or a type that already has a codec.
    void add(std::shared_ptr<const RecordCodec> codec);

    [[nodiscard]] bool contains(int id) const noexcept;
    [[nodiscard]] const RecordCodec *findById(int id) const noexcept;
    [[nodiscard]] const RecordCodec *findByType(std::type_index type) const noexcept;

private:
    std::array<std::shared_ptr<const RecordCodec>, RecordCodec::maxId + 1> m_byId;
    std::unordered_map<std::type_index, const RecordCodec *> m_byType;
};

} // namespace quorvel
