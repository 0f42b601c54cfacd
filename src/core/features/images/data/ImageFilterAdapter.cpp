/*
 * Writes an image filter as numbered fields and rebuilds it from them, filling in a date or colour
 * that a stored record lacks. Both directions share the field numbers below, so those must stay as
 * they are for existing records to be readable.
 */
#include "core/features/images/data/ImageFilterAdapter.h"

#include "core/storage/RecordFields.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel {

namespace {

enum Field : quint8 {
    idField = 0,
    nameField = 1,
    createdAtField = 2,
    updatedAtField = 3,
    colorValueField = 4,
};

} // namespace

ImageFilterAdapter::ImageFilterAdapter(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

void ImageFilterAdapter::writeRecord(ValueWriter &writer, const ImageFilter &record) const
{
    // Equals the number of writeField calls below, so a new field changes it too.
    writer.writeByte(5);
    writer.writeField(idField, record.id());
    writer.writeField(nameField, record.name());
    writer.writeField(createdAtField, record.createdAt());
    writer.writeField(updatedAtField, record.updatedAt());
    writer.writeField(colorValueField, record.colorValue());
}

ImageFilter ImageFilterAdapter::readRecord(ValueReader &reader) const
{
    const RecordFields fields = RecordFields::read(reader, "ImageFilter");
    // A record with neither date gets one and the same instant for both, since updatedAt falls
    // back to this value.
    const QDateTime createdAt = fields.dateTime(createdAtField).value_or(m_clock->nowLocal());
    const auto colorValue = fields.integer(colorValueField);
    return ImageFilter(fields.requireString(idField), fields.requireString(nameField),
                       colorValue ? static_cast<quint32>(*colorValue) : ImageFilter::defaultColorValue, createdAt,
                       fields.dateTime(updatedAtField).value_or(createdAt));
}

} // namespace quorvel
