/*
 * Turns a RecordValue into bytes: a one-byte type tag, then a payload whose layout depends on that
 * tag. writeValue picks the layout from the value's type and calls itself for list elements and
 * for map keys and values, so nested data is written depth first. A record goes to the codec found
 * for its type, which receives this same writer for its own fields. Strings, byte blocks and
 * collections put a 32-bit length or count ahead of their content.
 */
#include "core/storage/ValueWriter.h"

#include "core/common/Errors.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/ValueTag.h"

#include <limits>

namespace quorvel {

namespace {

// Throws instead of letting the cast wrap: a size of 4294967296 would become 0, and the count
// would no longer match the data after it.
quint32 count(qsizetype size)
{
    if (size > std::numeric_limits<quint32>::max())
        throw ArgumentError(QStringLiteral("A value is too large to be stored."));
    return static_cast<quint32>(size);
}

} // namespace

void ValueWriter::writeValue(const RecordValue &value)
{
    using Type = RecordValue::Type;
    // There is no default label, so a compiler that checks enum switches can report a Type added
    // without a case.
    switch (value.type()) {
    case Type::null:
        writeNull();
        return;
    case Type::integer:
        writeInt(value.toInt());
        return;
    case Type::floating:
        m_out.writeUint8(ValueTag::floating);
        m_out.writeDouble(value.toDouble());
        return;
    case Type::boolean:
        m_out.writeUint8(ValueTag::boolean);
        m_out.writeUint8(value.toBool() ? 1 : 0);
        return;
    case Type::string:
        writeString(value.toString());
        return;
    case Type::bytes:
        m_out.writeUint8(ValueTag::bytes);
        m_out.writeUint32(count(value.toBytes().size()));
        m_out.writeBytes(value.toBytes());
        return;
    case Type::integerList:
        writeIntList(value.toIntList());
        return;
    case Type::doubleList:
        m_out.writeUint8(ValueTag::doubleList);
        m_out.writeUint32(count(value.toDoubleList().size()));
        // The list's tag already fixes the element type, so the items follow without tags of their
        // own.
        for (const double item : value.toDoubleList())
            m_out.writeDouble(item);
        return;
    case Type::booleanList:
        m_out.writeUint8(ValueTag::booleanList);
        m_out.writeUint32(count(value.toBoolList().size()));
        for (const bool item : value.toBoolList())
            m_out.writeUint8(item ? 1 : 0);
        return;
    case Type::stringList:
        writeStringList(value.toStringList());
        return;
    case Type::list:
        m_out.writeUint8(ValueTag::list);
        m_out.writeUint32(count(value.toList().size()));
        // Elements here carry their own tags, which lets one list mix types and hold further
        // lists, maps or records.
        for (const RecordValue &item : value.toList())
            writeValue(item);
        return;
    case Type::map:
        m_out.writeUint8(ValueTag::map);
        // Counts pairs, not values: a map of 3 entries stores 3, followed by 6 tagged values.
        m_out.writeUint32(count(value.toMap().size()));
        for (const auto &[key, item] : value.toMap()) {
            writeValue(key);
            writeValue(item);
        }
        return;
    case Type::dateTime:
        writeDateTime(value.toDateTime());
        return;
    case Type::record:
        writeRecord(value);
        return;
    }
}

void ValueWriter::writeRecord(const RecordValue &value)
{
    // The codec is looked up before the tag is written, so an unknown type throws before this
    // record has added a byte.
    const RecordCodec *codec = m_codecs.findByType(value.recordType());
    if (codec == nullptr)
        throw FormatError(QStringLiteral("Cannot write, unknown type: ") +
                          QString::fromLatin1(value.recordType().name()));
    // The sum has to fit the single tag byte, so a codec id may be at most 223 (32 + 223 = 255).
    m_out.writeUint8(static_cast<quint8>(ValueTag::firstRecord + codec->id()));
    codec->write(*this, value);
}

void ValueWriter::writeByte(quint8 value)
{
    m_out.writeUint8(value);
}

void ValueWriter::writeNull()
{
    m_out.writeUint8(ValueTag::null);
}

void ValueWriter::writeInt(qint64 value)
{
    // Integers are stored as doubles: exact up to 2^53, rounded to the nearest double beyond.
    m_out.writeUint8(ValueTag::integer);
    m_out.writeDouble(static_cast<double>(value));
}

void ValueWriter::writeString(const QString &value)
{
    m_out.writeUint8(ValueTag::string);
    writeUtf8WithLength(value);
}

// An absent string becomes the bare null tag, while an empty one keeps the string tag with length
// 0, so the two stay distinct.
void ValueWriter::writeOptionalString(const std::optional<QString> &value)
{
    if (value)
        writeString(*value);
    else
        writeNull();
}

void ValueWriter::writeIntList(const QList<qint64> &values)
{
    m_out.writeUint8(ValueTag::integerList);
    m_out.writeUint32(count(values.size()));
    // Items are untagged doubles, with the same 2^53 limit on exact values as writeInt.
    for (const qint64 item : values)
        m_out.writeDouble(static_cast<double>(item));
}

void ValueWriter::writeStringList(const QStringList &values)
{
    m_out.writeUint8(ValueTag::stringList);
    m_out.writeUint32(count(values.size()));
    for (const QString &item : values)
        writeUtf8WithLength(item);
}

void ValueWriter::writeDateTime(const QDateTime &value)
{
    // QDateTime holds whole milliseconds, so the stored value is already rounded toward minus infinity.
    if (!value.isValid())
        throw ArgumentError(QStringLiteral("Cannot write an invalid date-time."));
    m_out.writeUint8(ValueTag::dateTime);
    m_out.writeDouble(static_cast<double>(value.toMSecsSinceEpoch()));
    // 1 marks UTC and 0 every other time spec; an offset or a named zone is not itself stored.
    m_out.writeUint8(value.timeSpec() == Qt::UTC ? 1 : 0);
}

// Writes no tag, so that writeStringList can use it for its items. The prefix counts encoded
// bytes, not QChars: "é" is one QChar but two bytes in UTF-8. That length is known only after
// encoding, so a zero is written first and patched afterwards.
void ValueWriter::writeUtf8WithLength(const QString &value)
{
    const qsizetype lengthAt = m_out.size();
    m_out.writeUint32(0);
    const qsizetype written = m_out.writeUtf8(value);
    m_out.patchUint32(lengthAt, count(written));
}

} // namespace quorvel
