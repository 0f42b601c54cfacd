#include "core/storage/RecordKey.h"

#include "core/common/Errors.h"

#include <QHashFunctions>

namespace quorvel {

quint32 RecordKey::toInt() const
{
    if (const auto *value = std::get_if<quint32>(&m_value))
        return *value;
    throw StateError(QStringLiteral("The key '") + toString() + QStringLiteral("' is not an integer key."));
}

const QString &RecordKey::toString() const
{
    if (const auto *value = std::get_if<QString>(&m_value))
        return *value;
    throw StateError(QStringLiteral("The key ") + text() + QStringLiteral(" is not a string key."));
}

QString RecordKey::text() const
{
    if (const auto *value = std::get_if<quint32>(&m_value))
        return QString::number(*value);
    return std::get<QString>(m_value);
}

std::strong_ordering operator<=>(const RecordKey &a, const RecordKey &b) noexcept
{
    if (a.m_value.index() != b.m_value.index())
        return a.m_value.index() <=> b.m_value.index();
    if (const auto *left = std::get_if<quint32>(&a.m_value))
        return *left <=> std::get<quint32>(b.m_value);
    // QString compares UTF-16 code units, which is the order the store promises.
    const int order = QString::compare(std::get<QString>(a.m_value), std::get<QString>(b.m_value), Qt::CaseSensitive);
    return order <=> 0;
}

size_t qHash(const RecordKey &key, size_t seed) noexcept
{
    if (key.isInt())
        return ::qHash(key.toInt(), seed);
    return ::qHash(key.toString(), seed ^ 0x9e3779b9U);
}

} // namespace quorvel
