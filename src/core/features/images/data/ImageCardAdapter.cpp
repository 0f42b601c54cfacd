/*
 * Writes an image card as a leading byte and a series of numbered fields, and builds a card again
 * from fields looked up by those numbers. Reading requires the id, title and image path, while
 * missing filter ids and times get defaults.
 */
#include "core/features/images/data/ImageCardAdapter.h"

#include "core/storage/RecordFields.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel {

namespace {

// The numbers go into the stored records, so changing one would make existing records read
// wrongly.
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
    writer.writeField(idField, record.id());
    writer.writeField(titleField, record.title());
    writer.writeField(descriptionField, record.description());
    writer.writeField(imagePathField, record.imagePath());
    writer.writeField(filterIdsField, record.filterIds());
    writer.writeField(createdAtField, record.createdAt());
    writer.writeField(updatedAtField, record.updatedAt());
}

ImageCard ImageCardAdapter::readRecord(ValueReader &reader) const
{
    const RecordFields fields = RecordFields::read(reader, "ImageCard");
    // The clock is asked on every read, even when the time is stored, so it must not be null. A
    // missing update time falls back to the creation time.
    const QDateTime createdAt = fields.dateTime(createdAtField).value_or(m_clock->nowLocal());
    return ImageCard(fields.requireString(idField), fields.requireString(titleField), fields.string(descriptionField),
                     fields.requireString(imagePathField), fields.stringList(filterIdsField).value_or(QStringList{}),
                     createdAt, fields.dateTime(updatedAtField).value_or(createdAt));
}

} // namespace quorvel
