/*
 * Writes a Phrase as numbered fields and reads it back by those numbers. The write order does not
 * follow the numbering, so the constants are what tie the two methods together.
 */
#include "core/features/phrases/data/PhraseAdapter.h"

#include "core/storage/RecordFields.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel {

namespace {

// The numbers are part of the stored records: changing or reusing one would make existing records
// read wrongly, so a new field needs a new number.
enum Field : quint8 {
    idField = 0,
    textField = 1,
    usageCountField = 2,
    createdAtField = 3,
    updatedAtField = 4,
    tagIdsField = 5,
    totalUsageCountField = 6,
    usageHistoryField = 7,
};

} // namespace

void PhraseAdapter::writeRecord(ValueWriter &writer, const Phrase &record) const
{
    // States the count of the eight fields written below; adding a field means raising it as well.
    writer.writeByte(8);
    writer.writeField(idField, record.id());
    writer.writeField(textField, record.text());
    writer.writeField(usageCountField, record.usageCount());
    writer.writeField(tagIdsField, record.tagIds());
    writer.writeField(totalUsageCountField, record.totalUsageCount());
    writer.writeField(usageHistoryField, record.usageHistory());
    writer.writeField(createdAtField, record.createdAt());
    writer.writeField(updatedAtField, record.updatedAt());
}

Phrase PhraseAdapter::readRecord(ValueReader &reader) const
{
    const RecordFields fields = RecordFields::read(reader, "Phrase");
    // Kept in a variable because it also stands in for a missing total: usageCount 5 without a
    // total reads as a total of 5.
    const qint64 usageCount = fields.requireInt(usageCountField);
    // Phrases from before the total counter and the history had only usageCount.
    return Phrase(fields.requireString(idField), fields.requireString(textField), usageCount,
                  fields.integer(totalUsageCountField).value_or(usageCount),
                  fields.intList(usageHistoryField).value_or(QList<qint64>{}),
                  fields.stringList(tagIdsField).value_or(QStringList{}), fields.requireDateTime(createdAtField),
                  fields.requireDateTime(updatedAtField));
}

} // namespace quorvel
