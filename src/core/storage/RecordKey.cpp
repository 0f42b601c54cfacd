/*
 * Gives store keys their checked access, order and hash, all of which look at the kind of key
 * first.
 */
#include "core/storage/RecordKey.h"

#include "core/common/Errors.h"

#include <QHashFunctions>

namespace quorvel {

quint32 RecordKey::toInt() const
{
    if (!m_isString)
        return m_int;
    throw StateError(QStringLiteral("The key '") + m_string + QStringLiteral("' is not an integer key."));
}

const QString &RecordKey::toString() const
{
    if (m_isString)
        return m_string;
    throw StateError(QStringLiteral("The key ") + text() + QStringLiteral(" is not a string key."));
}

// The integer 7 and the string "7" give the same text, so it does not identify a key.
QString RecordKey::text() const
{
    return m_isString ? m_string : QString::number(m_int);
}

std::strong_ordering operator<=>(const RecordKey &a, const RecordKey &b) noexcept
{
    if (a.m_isString != b.m_isString)
        return a.m_isString ? std::strong_ordering::greater : std::strong_ordering::less;
    // Compared as numbers, 9 comes before 10; as strings, "10" comes before "9".
    if (!a.m_isString)
        return a.m_int <=> b.m_int;
    // QString compares UTF-16 code units, which is the order the store promises.
    return QString::compare(a.m_string, b.m_string, Qt::CaseSensitive) <=> 0;
}

size_t qHash(const RecordKey &key, size_t seed) noexcept
{
    // Strings use a changed seed, and equal keys still hash alike because they are of the same
    // kind.
    return key.isInt() ? ::qHash(key.toInt(), seed) : ::qHash(key.toString(), seed ^ 0x9e3779b9U);
}

} // namespace quorvel
