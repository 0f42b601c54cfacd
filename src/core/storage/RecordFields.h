#pragma once

#include "core/storage/RecordValue.h"

#include <QVarLengthArray>
#include <optional>

namespace quorvel {

class ValueReader;

// The fields of one stored record, by field number; a later duplicate number wins. The typed
// getters treat a stored null like a missing field and throw FormatError for a value of another type.
class RecordFields
{
public:
    // Reads the field count byte and that many (number, tagged value) pairs.
    [[nodiscard]] static RecordFields read(ValueReader &reader, const char *recordName);

    [[nodiscard]] const RecordValue *find(int number) const noexcept;

    [[nodiscard]] std::optional<QString> string(int number) const;
    [[nodiscard]] std::optional<qint64> integer(int number) const;
    [[nodiscard]] std::optional<QDateTime> dateTime(int number) const;
    // Typed lists; a general list whose elements all have the element type is accepted too.
    [[nodiscard]] std::optional<QStringList> stringList(int number) const;
    [[nodiscard]] std::optional<QList<qint64>> intList(int number) const;

    // The same, for fields without which the record cannot be built.
    [[nodiscard]] QString requireString(int number) const;
    [[nodiscard]] qint64 requireInt(int number) const;
    [[nodiscard]] QDateTime requireDateTime(int number) const;

private:
    explicit RecordFields(const char *recordName) : m_recordName(recordName) {}
    [[noreturn]] void throwWrongType(int number, const RecordValue &value, const char *expected) const;
    [[noreturn]] void throwMissing(int number) const;
    [[nodiscard]] const RecordValue *present(int number) const noexcept;

    const char *m_recordName;
    QVarLengthArray<std::pair<int, RecordValue>, 8> m_fields;
};

} // namespace quorvel
