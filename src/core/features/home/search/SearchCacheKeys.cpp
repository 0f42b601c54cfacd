/*
 * Builds memo keys by joining fields with U+0000, after a leading letter that keeps phrase and
 * image keys apart. The selected ids form one field, sorted first, and the optional layout form is
 * appended last.
 */
#include "core/features/home/search/SearchCacheKeys.h"

#include <QStringList>
#include <algorithm>

namespace quorvel {

namespace {

constexpr QChar fieldSeparator(u'\u0000');
constexpr QChar selectionSeparator(u'\u0001');

// Sets iterate in hash order, which differs between runs; sorting makes equal selections give equal keys.
QString _buildSelectionKey(const QSet<QString> &selectedIds)
{
    QStringList ids(selectedIds.cbegin(), selectedIds.cend());
    std::sort(ids.begin(), ids.end());
    // Ids are joined with a different separator from the fields, so the end of the selection stays
    // distinct from a border between two ids.
    return ids.join(selectionSeparator);
}

QString layoutSuffix(const std::optional<QString> &otherLayoutQuery)
{
    // Only an absent form leaves the key without a suffix; a present but empty one still adds it.
    if (!otherLayoutQuery) {
        return {};
    }
    return fieldSeparator % QStringLiteral("layout") % fieldSeparator % *otherLayoutQuery;
}

} // namespace

QString buildPhraseSearchCacheKey(bool autoResort, const QString &query, qint64 phraseCacheVersion,
                                  const QSet<QString> &selectedTagIds, const std::optional<QString> &otherLayoutQuery)
{
    // Version 3, resorting on, tags b and a, and query "cat" give the fields p, 3, true, a U+0001
    // b, cat.
    return QStringLiteral("p") % fieldSeparator % QString::number(phraseCacheVersion) % fieldSeparator %
           (autoResort ? QStringLiteral("true") : QStringLiteral("false")) % fieldSeparator %
           _buildSelectionKey(selectedTagIds) % fieldSeparator % query % layoutSuffix(otherLayoutQuery);
}

QString buildImageSearchCacheKey(qint64 imageCacheVersion, const QString &query,
                                 const QSet<QString> &selectedImageFilterIds,
                                 const std::optional<QString> &otherLayoutQuery)
{
    return QStringLiteral("i") % fieldSeparator % QString::number(imageCacheVersion) % fieldSeparator %
           _buildSelectionKey(selectedImageFilterIds) % fieldSeparator % query % layoutSuffix(otherLayoutQuery);
}

} // namespace quorvel
