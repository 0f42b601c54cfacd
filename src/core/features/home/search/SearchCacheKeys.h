#pragma once

#include <QSet>
#include <QString>
#include <optional>

namespace quorvel {

// Keys of the one-entry search result memos. Everything that shapes the list handed to the search is part of the
// key: the version of the normalisation cache (so an entry never outlives the list it came from), the ordering
// flag, the selection that narrowed the list before the search, and the query.
//
// otherLayoutQuery is absent when the search takes the keyboard layout as typed; when it also tries the other
// layout, it holds that second form (empty when there is none), and the key ends in U+0000, "layout", U+0000 and
// that form. The query never holds U+0000, so the two kinds of key cannot meet.
QString buildPhraseSearchCacheKey(bool autoResort, const QString &query, qint64 phraseCacheVersion,
                                  const QSet<QString> &selectedTagIds,
                                  const std::optional<QString> &otherLayoutQuery = std::nullopt);

QString buildImageSearchCacheKey(qint64 imageCacheVersion, const QString &query,
                                 const QSet<QString> &selectedImageFilterIds,
                                 const std::optional<QString> &otherLayoutQuery = std::nullopt);

} // namespace quorvel
