#include "core/features/images/data/ImageCardAdapter.h"

#include "core/storage/RecordFields.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel {

namespace {

enum Field : quint8 {
    idField = 0,
    titleField = 1,
    descriptionField = 2,
    imagePathField = 3,
    createdAtField = 4,
    updatedAtField = 5,
    filterIdsField = 6,
};

} // namespace

ImageCardAdapter::ImageCardAdapter(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

void ImageCardAdapter::writeRecord(ValueWriter &writer, const ImageCard &record) const
{
    writer.writeByte(7);
    writer.writeByte(idField);
    writer.writeString(record.id());
    writer.writeByte(titleField);
    writer.writeString(record.title());
    writer.writeByte(descriptionField);
    writer.writeOptionalString(record.description());
    writer.writeByte(imagePathField);
    writer.writeString(record.imagePath());
    writer.writeByte(filterIdsField);
    writer.writeStringList(record.filterIds());
    writer.writeByte(createdAtField);
    writer.writeDateTime(record.createdAt());
    writer.writeByte(updatedAtField);
    writer.writeDateTime(record.updatedAt());
}

ImageCard ImageCardAdapter::readRecord(ValueReader &reader) const
{
    const RecordFields fields = RecordFields::read(reader, "ImageCard");
    const QDateTime createdAt = fields.dateTime(createdAtField).value_or(m_clock->nowLocal());
    return ImageCard(fields.requireString(idField), fields.requireString(titleField), fields.string(descriptionField),
                     fields.requireString(imagePathField), fields.stringList(filterIdsField).value_or(QStringList{}),
                     createdAt, fields.dateTime(updatedAtField).value_or(createdAt));
}

} // namespace quorvel
