#pragma once

#include "core/storage/RecordValue.h"

#include <typeindex>

namespace quorvel {

class ValueReader;
class ValueWriter;

// Writes and reads one record type as the payload of type tag 32 + id(). The id and the payload
// layout are part of the stored data: once files exist, they never change.
class RecordCodec
{
public:
    static constexpr int minId = 0;
    static constexpr int maxId = 223;
    static constexpr int firstTag = 32;

    virtual ~RecordCodec() = default;

    [[nodiscard]] virtual int id() const = 0;
    [[nodiscard]] virtual std::type_index type() const = 0;
    // `value` holds a record of type(); the payload goes after the type tag.
    virtual void write(ValueWriter &writer, const RecordValue &value) const = 0;
    [[nodiscard]] virtual RecordValue read(ValueReader &reader) const = 0;
};

// The usual base: a codec for one record class T.
template <typename T> class TypedRecordCodec : public RecordCodec
{
public:
    [[nodiscard]] std::type_index type() const final { return std::type_index(typeid(T)); }
    void write(ValueWriter &writer, const RecordValue &value) const final { writeRecord(writer, *value.record<T>()); }
    [[nodiscard]] RecordValue read(ValueReader &reader) const final
    {
        return RecordValue::fromRecord<T>(readRecord(reader));
    }

    virtual void writeRecord(ValueWriter &writer, const T &record) const = 0;
    [[nodiscard]] virtual T readRecord(ValueReader &reader) const = 0;
};

} // namespace quorvel
