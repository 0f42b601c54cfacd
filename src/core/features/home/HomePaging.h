#pragma once

#include <QSet>
#include <QString>

namespace quorvel {

// How many cards of the filtered list are built, and how that number grows while scrolling. A large library opens
// with one page and grows by a page whenever the user nears the end of what is built. Paging starts over whenever
// the list key changes, that is whenever the view mode, the selection or the query changes.
class HomePaging
{
public:
    static constexpr qsizetype pageSize = 120;
    // The next page is built once no more than this many pixels remain below the viewport.
    static constexpr double loadMoreExtent = 800;

    static QString phraseListKey(const QSet<QString> &selectedTagIds, const QString &query);
    static QString imageListKey(const QSet<QString> &selectedImageFilterIds, const QString &query);

    struct Resolution
    {
        qsizetype visibleCount = 0;
        // The key differs from the previous one: the grid shows another list and should start at its top.
        bool keyChanged = false;
    };

    // How many cards to build for the list under `key` that now holds `total` cards. A list that grows while
    // everything was built shows its new cards at once.
    Resolution resolveVisibleCount(const QString &key, qsizetype total);

    // Builds one more page when not everything is built and at most loadMoreExtent pixels remain below the
    // viewport; returns whether the count grew.
    bool growNearEnd(double extentAfter);

    const QString &listKey() const { return m_listKey; }
    qsizetype visibleCount() const { return m_visibleCount; }
    qsizetype lastListLength() const { return m_lastListLength; }

private:
    QString m_listKey;
    qsizetype m_visibleCount = 0;
    qsizetype m_lastListLength = 0;
};

} // namespace quorvel
