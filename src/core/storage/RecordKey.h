#pragma once

#include <QMetaType>
#include <QString>
#include <compare>

namespace quorvel {

// A store key: an unsigned 32-bit integer or a string of at most 255 UTF-8 bytes.
// Every integer key sorts before every string key; strings sort by their UTF-16 code units.
class RecordKey
{
public:
    static constexpr int maxStringBytes = 255;

    RecordKey() = default;
    RecordKey(quint32 value) : m_int(value) {}                                 // NOLINT(google-explicit-constructor)
    RecordKey(QString value) : m_string(std::move(value)), m_isString(true) {} // NOLINT(google-explicit-constructor)

    [[nodiscard]] bool isInt() const noexcept { return !m_isString; }
    [[nodiscard]] bool isString() const noexcept { return m_isString; }

    // Throw StateError when the key is of the other kind.
    [[nodiscard]] quint32 toInt() const;
    [[nodiscard]] const QString &toString() const;

    // Decimal text for integer keys, the string itself otherwise; for messages.
    [[nodiscard]] QString text() const;

    friend bool operator==(const RecordKey &a, const RecordKey &b) noexcept
    {
        return a.m_isString == b.m_isString && (a.m_isString ? a.m_string == b.m_string : a.m_int == b.m_int);
    }
    friend std::strong_ordering operator<=>(const RecordKey &a, const RecordKey &b) noexcept;

private:
    // Two plain members rather than a variant: keys are compared and copied constantly.
    QString m_string;
    quint32 m_int = 0;
    bool m_isString = false;
};

[[nodiscard]] size_t qHash(const RecordKey &key, size_t seed = 0) noexcept;

} // namespace quorvel

Q_DECLARE_METATYPE(quorvel::RecordKey)
