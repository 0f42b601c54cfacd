#pragma once

#include "core/storage/RecordValue.h"

namespace quorvel {

class ByteWriter;
class RecordCodecTable;

// Writes tagged values. Record codecs use it for their payload: a field count byte, then for each
// field its number byte and a tagged value (the typed helpers avoid wrapping every field).
class ValueWriter
{
public:
    ValueWriter(ByteWriter &out, const RecordCodecTable &codecs) noexcept : m_out(out), m_codecs(codecs) {}

    // Throws FormatError "Cannot write, unknown type: ..." for a record without a codec.
    void writeValue(const RecordValue &value);

    void writeByte(quint8 value);
    void writeNull();
    void writeInt(qint64 value);
    void writeString(const QString &value);
    void writeOptionalString(const std::optional<QString> &value);
    void writeIntList(const QList<qint64> &values);
    void writeStringList(const QStringList &values);
    // Throws ArgumentError for an invalid date-time.
    void writeDateTime(const QDateTime &value);

    // One field of a record payload: its number, then the value with its type tag.
    template <typename T> void writeField(quint8 number, const T &value)
    {
        writeByte(number);
        writeTagged(value);
    }

private:
    void writeTagged(const RecordValue &value) { writeValue(value); }
    void writeTagged(qint64 value) { writeInt(value); }
    void writeTagged(const QString &value) { writeString(value); }
    void writeTagged(const std::optional<QString> &value) { writeOptionalString(value); }
    void writeTagged(const QList<qint64> &values) { writeIntList(values); }
    void writeTagged(const QStringList &values) { writeStringList(values); }
    void writeTagged(const QDateTime &value) { writeDateTime(value); }
    void writeUtf8WithLength(const QString &value);
    void writeRecord(const RecordValue &value);

    ByteWriter &m_out;
    const RecordCodecTable &m_codecs;
};

} // namespace quorvel
