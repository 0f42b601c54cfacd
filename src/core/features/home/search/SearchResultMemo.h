#pragma once

#include <QList>
#include <QString>
#include <memory>
#include <utility>

namespace quorvel {

// Lists that the main screen filters travel as shared pointers to immutable lists. The pointer is the list's
// identity: the screen rebuilds its caches only when it receives a different list object, and a memo hit must hand
// back the very list it returned before, so that the grid can tell "nothing changed" by comparing pointers. A bare
// QList cannot carry that: copies share data until one detaches, so "the same list" would depend on what every
// holder did with its copy. The const element list also makes "callers treat the result as read-only" a rule the
// compiler checks.
template <typename T>
using SharedList = std::shared_ptr<const QList<T>>;

// A one-entry memo of the last filter result for one kind of item. A rebuild that finds the same key gets the
// same list object back without any matching.
template <typename T>
class SearchResultMemo
{
public:
    // Returns the remembered list when the key equals the last one; otherwise runs compute (a callable returning
    // SharedList<T>), remembers its result under the key and returns it. A computation that throws leaves the memo
    // as it was.
    template <typename Compute>
    SharedList<T> resolve(const QString &key, Compute &&compute)
    {
        if (m_hasResult && key == m_lastKey) {
            return m_lastResult;
        }
        SharedList<T> result = std::forward<Compute>(compute)();
        m_lastKey = key;
        m_lastResult = result;
        m_hasResult = true;
        return result;
    }

    const QString &lastKey() const { return m_lastKey; }
    bool hasResult() const { return m_hasResult; }
    const SharedList<T> &lastResult() const { return m_lastResult; }

private:
    QString m_lastKey;
    bool m_hasResult = false;
    SharedList<T> m_lastResult = std::make_shared<const QList<T>>();
};

} // namespace quorvel
