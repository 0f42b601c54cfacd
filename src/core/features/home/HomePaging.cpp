/*
 * Identifies each filtered list by a key and tracks how many of its cards are built. Each rebuild
 * resolves the count first, which also records the list length that growNearEnd() uses as its
 * limit while scrolling.
 */
#include "core/features/home/HomePaging.h"

#include <QStringList>
#include <algorithm>

namespace quorvel {

namespace {

// Sets iterate in hash order, which differs between runs; sorting makes equal selections give equal keys.
QString buildListKey(const QString &prefix, const QSet<QString> &selectedIds, const QString &query)
{
    QStringList ids(selectedIds.cbegin(), selectedIds.cend());
    std::sort(ids.begin(), ids.end());
    // Tags b and a with query "cat" give "phrases:a|b::cat".
    return prefix % ids.join(u'|') % QStringLiteral("::") % query;
}

} // namespace

QString HomePaging::phraseListKey(const QSet<QString> &selectedTagIds, const QString &query)
{
    return buildListKey(QStringLiteral("phrases:"), selectedTagIds, query);
}

QString HomePaging::imageListKey(const QSet<QString> &selectedImageFilterIds, const QString &query)
{
    return buildListKey(QStringLiteral("images:"), selectedImageFilterIds, query);
}

HomePaging::Resolution HomePaging::resolveVisibleCount(const QString &key, qsizetype total)
{
    const qsizetype first = std::min(total, pageSize);
    Resolution resolution;
    if (key == m_listKey) {
        // An empty list that gains cards under the same key opens with its first page.
        if (m_visibleCount == 0) {
            m_visibleCount = first;
        } else if (total > m_lastListLength && m_visibleCount >= m_lastListLength) {
            m_visibleCount = total;
        }
    } else {
        m_listKey = key;
        m_visibleCount = first;
        resolution.keyChanged = true;
    }
    // A list shrinking from 300 to 80 cuts a count of 120 to 80.
    m_visibleCount = std::min(m_visibleCount, total);
    m_lastListLength = total;
    resolution.visibleCount = m_visibleCount;
    return resolution;
}

bool HomePaging::growNearEnd(double extentAfter)
{
    // The negated comparison also rejects NaN. With 300 cards, growth runs 120, 240, 300.
    if (m_visibleCount >= m_lastListLength || !(extentAfter <= loadMoreExtent)) {
        return false;
    }
    m_visibleCount = std::min(m_visibleCount + pageSize, m_lastListLength);
    return true;
}

} // namespace quorvel
