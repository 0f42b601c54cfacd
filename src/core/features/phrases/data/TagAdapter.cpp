/*
 * Writes a tag as a count byte followed by numbered fields, and reads it back by looking fields up
 * by number.
 */
#include "core/features/phrases/data/TagAdapter.h"

#include "core/storage/RecordFields.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel {

namespace {

// These numbers are part of the stored data; renumbering one would make existing records read
// wrongly.
enum Field : quint8 {
    idField = 0,
    nameField = 1,
    colorValueField = 2,
    createdAtField = 3,
    updatedAtField = 4,
};

} // namespace

TagAdapter::TagAdapter(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

void TagAdapter::writeRecord(ValueWriter &writer, const Tag &record) const
{
    // The number of fields that follow; it has to match the writeField calls below.
    writer.writeByte(5);
    writer.writeField(idField, record.id());
    writer.writeField(nameField, record.name());
    writer.writeField(colorValueField, record.colorValue());
    writer.writeField(createdAtField, record.createdAt());
    writer.writeField(updatedAtField, record.updatedAt());
}

Tag TagAdapter::readRecord(ValueReader &reader) const
{
    const RecordFields fields = RecordFields::read(reader, "Tag");
    // A missing updatedAt falls back on createdAt, so a record with neither date gets two equal
    // ones.
    const QDateTime createdAt = fields.dateTime(createdAtField).value_or(m_clock->nowLocal());
    return Tag(fields.requireString(idField), fields.requireString(nameField),
               static_cast<quint32>(fields.requireInt(colorValueField)), createdAt,
               fields.dateTime(updatedAtField).value_or(createdAt));
}

} // namespace quorvel
