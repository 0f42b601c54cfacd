#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quorvel {

// Hands out one shared string per distinct short UTF-8 text, and one shared list per distinct
// short stored string list. Loading a store uses it for string lists: tag and filter ids, and
// whole combinations of them, repeat across thousands of records. Sharing saves an allocation per
// element or list and the memory of every duplicate.
class StringInterner
{
public:
    static constexpr qsizetype maxBytes = 64;

    // Throws FormatError for malformed UTF-8.
    [[nodiscard]] QString intern(QByteArrayView utf8);

    // Lists are keyed by their stored payload (count and strings), up to maxListBytes of it.
    static constexpr qsizetype maxListBytes = 512;
    [[nodiscard]] const QStringList *findList(QByteArrayView payload) const;
    void addList(QByteArrayView payload, const QStringList &list);

private:
    QHash<QByteArray, QString> m_strings;
    QHash<QByteArray, QStringList> m_lists;
};

} // namespace quorvel
