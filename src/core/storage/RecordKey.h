#pragma once

#include <QMetaType>
#include <QString>
#include <compare>
#include <variant>

namespace quorvel {

// A store key: an unsigned 32-bit integer or a string of at most 255 UTF-8 bytes.
// Every integer key sorts before every string key; strings sort by their UTF-16 code units.
class RecordKey
{
public:
    static constexpr int maxStringBytes = 255;

    RecordKey() : m_value(quint32{0}) {}
    RecordKey(quint32 value) : m_value(value) {}            // NOLINT(google-explicit-constructor)
    RecordKey(QString value) : m_value(std::move(value)) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool isInt() const noexcept { return std::holds_alternative<quint32>(m_value); }
    [[nodiscard]] bool isString() const noexcept { return std::holds_alternative<QString>(m_value); }

    // Throw StateError when the key is of the other kind.
    [[nodiscard]] quint32 toInt() const;
    [[nodiscard]] const QString &toString() const;

    // Decimal text for integer keys, the string itself otherwise; for messages.
    [[nodiscard]] QString text() const;

    friend bool operator==(const RecordKey &a, const RecordKey &b) noexcept { return a.m_value == b.m_value; }
    friend std::strong_ordering operator<=>(const RecordKey &a, const RecordKey &b) noexcept;

private:
    std::variant<quint32, QString> m_value;
};

[[nodiscard]] size_t qHash(const RecordKey &key, size_t seed = 0) noexcept;

} // namespace quorvel

Q_DECLARE_METATYPE(quorvel::RecordKey)
