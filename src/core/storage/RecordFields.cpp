/*
 * Reads all fields of a stored record into memory and then serves them by number with a type
 * check. The typed getters go through present(), which makes a missing field and a stored null
 * look the same, and the require methods build on those getters and turn an empty result into an
 * error. No getter converts between types, apart from accepting a general list in place of a typed
 * one.
 */
#include "core/storage/RecordFields.h"

#include "core/common/Errors.h"
#include "core/storage/ValueReader.h"

namespace quorvel {

RecordFields RecordFields::read(ValueReader &reader, const char *recordName)
{
    RecordFields fields(recordName);
    const int count = reader.readByte();
    for (int i = 0; i < count; ++i) {
        const int number = reader.readByte();
        // Each value is read in full even if no getter will ask for its number, so the reader ends
        // up just behind the last field.
        RecordValue value = reader.readValue();
        auto existing = std::find_if(fields.m_fields.begin(), fields.m_fields.end(),
                                     [number](const auto &field) { return field.first == number; });
        // The pairs (1, a), (2, b), (1, c) leave two fields, with c under number 1.
        if (existing != fields.m_fields.end())
            existing->second = std::move(value);
        else
            fields.m_fields.append({number, std::move(value)});
    }
    return fields;
}

// A linear search, as the numbers are kept in the order they were first read. The pointer refers
// into this object, and a stored null is returned as a value, unlike in present().
const RecordValue *RecordFields::find(int number) const noexcept
{
    for (const auto &field : m_fields) {
        if (field.first == number)
            return &field.second;
    }
    return nullptr;
}

const RecordValue *RecordFields::present(int number) const noexcept
{
    const RecordValue *value = find(number);
    return value != nullptr && !value->isNull() ? value : nullptr;
}

// The record name and the expected type are used only to build the message.
void RecordFields::throwWrongType(int number, const RecordValue &value, const char *expected) const
{
    throw FormatError(QStringLiteral("Field ") + QString::number(number) + QStringLiteral(" of ") +
                      QString::fromLatin1(m_recordName) + QStringLiteral(": expected ") +
                      QString::fromLatin1(expected) + QStringLiteral(", found ") + RecordValue::typeName(value.type()) +
                      u'.');
}

void RecordFields::throwMissing(int number) const
{
    throw FormatError(QStringLiteral("Required field ") + QString::number(number) + QStringLiteral(" of ") +
                      QString::fromLatin1(m_recordName) + QStringLiteral(" is missing."));
}

std::optional<QString> RecordFields::string(int number) const
{
    const RecordValue *value = present(number);
    if (value == nullptr)
        return std::nullopt;
    // The check comes before the conversion, so an integer in this field is an error and is not
    // turned into text.
    if (value->type() != RecordValue::Type::string)
        throwWrongType(number, *value, "string");
    return value->toString();
}

std::optional<qint64> RecordFields::integer(int number) const
{
    const RecordValue *value = present(number);
    if (value == nullptr)
        return std::nullopt;
    if (value->type() != RecordValue::Type::integer)
        throwWrongType(number, *value, "integer");
    return value->toInt();
}

std::optional<QDateTime> RecordFields::dateTime(int number) const
{
    const RecordValue *value = present(number);
    if (value == nullptr)
        return std::nullopt;
    if (value->type() != RecordValue::Type::dateTime)
        throwWrongType(number, *value, "date-time");
    return value->toDateTime();
}

std::optional<QStringList> RecordFields::stringList(int number) const
{
    const RecordValue *value = present(number);
    if (value == nullptr)
        return std::nullopt;
    if (value->type() == RecordValue::Type::stringList)
        return value->toStringList();
    // An empty general list carries no element type, so it passes here and in intList() alike and
    // gives an empty list, not a missing one.
    if (value->type() == RecordValue::Type::list) {
        QStringList list;
        list.reserve(value->toList().size());
        for (const RecordValue &item : value->toList()) {
            // One element of another type, a null included, rejects the whole list; nothing is
            // skipped.
            if (item.type() != RecordValue::Type::string)
                throwWrongType(number, *value, "list of strings");
            list.append(item.toString());
        }
        return list;
    }
    throwWrongType(number, *value, "list of strings");
}

std::optional<QList<qint64>> RecordFields::intList(int number) const
{
    const RecordValue *value = present(number);
    if (value == nullptr)
        return std::nullopt;
    if (value->type() == RecordValue::Type::integerList)
        return value->toIntList();
    if (value->type() == RecordValue::Type::list) {
        QList<qint64> list;
        list.reserve(value->toList().size());
        // Follows the same rule as stringList(): all elements must be integers or the call throws.
        for (const RecordValue &item : value->toList()) {
            if (item.type() != RecordValue::Type::integer)
                throwWrongType(number, *value, "list of integers");
            list.append(item.toInt());
        }
        return list;
    }
    throwWrongType(number, *value, "list of integers");
}

QString RecordFields::requireString(int number) const
{
    // An empty string counts as present. A value of the wrong type has already thrown inside
    // string(), so only a missing or null field gets past this test.
    if (auto value = string(number))
        return *std::move(value);
    throwMissing(number);
}

qint64 RecordFields::requireInt(int number) const
{
    // Tests whether there is a value, not what it is, so a stored 0 is returned.
    if (auto value = integer(number))
        return *value;
    throwMissing(number);
}

QDateTime RecordFields::requireDateTime(int number) const
{
    // Leaves the type check to dateTime(), so the two errors stay distinct: wrong type there,
    // missing here.
    if (auto value = dateTime(number))
        return *std::move(value);
    throwMissing(number);
}

} // namespace quorvel
