/*
 * Caches decoded strings and string lists under their raw UTF-8 or payload bytes, so a repeated
 * one is found before any decoding happens.
 */
#include "core/storage/StringInterner.h"

#include "core/storage/ValueReader.h"

namespace quorvel {

QString StringInterner::intern(QByteArrayView utf8)
{
    if (utf8.size() > maxBytes)
        return ValueReader::decodeUtf8(utf8);
    // A raw-data key looks the bytes up without copying them.
    const QByteArray probe = QByteArray::fromRawData(utf8.data(), utf8.size());
    const auto found = m_strings.constFind(probe);
    if (found != m_strings.constEnd())
        return found.value();
    QString text = ValueReader::decodeUtf8(utf8);
    // Stored under a deep copy, since the probe merely points at the caller's buffer. Malformed
    // text throws before this line and is never cached.
    m_strings.insert(utf8.toByteArray(), text);
    return text;
}

const QStringList *StringInterner::findList(QByteArrayView payload) const
{
    if (payload.size() > maxListBytes)
        return nullptr;
    const auto found = m_lists.constFind(QByteArray::fromRawData(payload.data(), payload.size()));
    // Points into the hash, so copy the list before the next addList() can move it.
    return found != m_lists.constEnd() ? &found.value() : nullptr;
}

void StringInterner::addList(QByteArrayView payload, const QStringList &list)
{
    if (payload.size() <= maxListBytes)
        m_lists.insert(payload.toByteArray(), list);
}

} // namespace quorvel
