#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>

namespace quorvel {

// Hands out one shared string per distinct short UTF-8 text. Loading a store uses it for the
// elements of string lists (tag and filter ids repeat across thousands of records), which saves
// an allocation per element and the memory of every duplicate.
class StringInterner
{
public:
    static constexpr qsizetype maxBytes = 64;

    // Throws FormatError for malformed UTF-8.
    [[nodiscard]] QString intern(QByteArrayView utf8);

private:
    QHash<QByteArray, QString> m_strings;
};

} // namespace quorvel
