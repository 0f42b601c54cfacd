#pragma once

#include <QSet>
#include <QString>

namespace quorvel {

// Keys of the one-entry search result memos. Everything that shapes the list handed to the search is part of the
// key: the version of the normalisation cache (so an entry never outlives the list it came from), the ordering
// flag, the selection that narrowed the list before the search, and the query.
QString buildPhraseSearchCacheKey(bool autoResort, const QString &query, qint64 phraseCacheVersion,
                                  const QSet<QString> &selectedTagIds);

QString buildImageSearchCacheKey(qint64 imageCacheVersion, const QString &query,
                                 const QSet<QString> &selectedImageFilterIds);

} // namespace quorvel
