/*
 * Translates labels to and from numbered record fields. Writing puts out all six fields, while
 * reading collects whatever fields are there and fills gaps with defaults, so an incomplete record
 * still gives a label.
 */
#include "core/features/labels/data/LabelAdapter.h"

#include "core/storage/RecordFields.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

namespace quorvel {

namespace {

// These numbers are part of the stored data. Renumbering one would make existing records read back
// with the wrong fields.
enum Field : quint8 {
    idField = 0,
    nameField = 1,
    colorValueField = 2,
    createdAtField = 3,
    updatedAtField = 4,
    scopeField = 5,
};

constexpr quint32 defaultColorValue = 0xFF3B82F6;

// Older versions wrote ids and names of other types; any value is taken as its text.
QString textOf(const RecordFields &fields, int number)
{
    const RecordValue *value = fields.find(number);
    return value == nullptr || value->isNull() ? QString() : value->text();
}

// A label without a scope field, or with one that is neither text nor integer, counts as a phrase
// label.
LabelScope scopeOf(const RecordFields &fields)
{
    const RecordValue *value = fields.find(scopeField);
    if (value == nullptr)
        return LabelScope::phrases;
    if (value->type() == RecordValue::Type::string)
        return labelScopeFromValue(value->toString());
    if (value->type() == RecordValue::Type::integer)
        return labelScopeFromValue(value->toInt());
    return LabelScope::phrases;
}

} // namespace

LabelAdapter::LabelAdapter(std::shared_ptr<const Clock> clock) : m_clock(std::move(clock)) {}

void LabelAdapter::writeRecord(ValueWriter &writer, const Label &record) const
{
    // The field count comes first and must match the number of writeField calls below.
    writer.writeByte(6);
    writer.writeField(idField, record.id());
    writer.writeField(nameField, record.name());
    writer.writeField(colorValueField, record.colorValue());
    writer.writeField(createdAtField, record.createdAt());
    writer.writeField(updatedAtField, record.updatedAt());
    writer.writeField(scopeField, labelScopeValue(record.scope()));
}

Label LabelAdapter::readRecord(ValueReader &reader) const
{
    const RecordFields fields = RecordFields::read(reader, "Label");
    const QDateTime createdAt = fields.dateTime(createdAtField).value_or(m_clock->nowLocal());
    // A missing update time takes the creation time, so both are equal.
    QDateTime updatedAt = fields.dateTime(updatedAtField).value_or(createdAt);
    // Keeps updatedAt from preceding createdAt. This also matters when createdAt is missing: it
    // becomes the current time, and an older stored updatedAt is raised to it.
    if (updatedAt < createdAt)
        updatedAt = createdAt;
    const auto colorValue = fields.integer(colorValueField);
    return Label(textOf(fields, idField), textOf(fields, nameField),
                 colorValue ? static_cast<quint32>(*colorValue) : defaultColorValue, createdAt, updatedAt,
                 scopeOf(fields));
}

} // namespace quorvel
