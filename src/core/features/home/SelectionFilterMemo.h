#pragma once

#include "core/features/home/TagSelection.h"
#include "core/features/home/search/SearchResultMemo.h"

#include <QSet>
#include <QString>
#include <memory>

namespace quorvel {

// Narrows a list to the items that pass a selection, keeping their order, and remembers the last answer: the same
// list object under the same selection gives back the same result object without a pass over the items. The
// screen rebuilds on every keystroke, and an unchanged result keeps the search's position map valid as well.
template <typename T> class SelectionFilterMemo
{
public:
    // labelIdsOf(item) returns the item's label ids. An empty selection returns the input list itself, as does a
    // selection every item passes.
    template <typename LabelIdsOf>
    SharedList<T> filter(const SharedList<T> &items, const TagSelection &selection, LabelIdsOf &&labelIdsOf)
    {
        if (!items || selection.isEmpty()) {
            return items;
        }
        if (m_hasResult && items == m_input && selection.ids() == m_selectedIds) {
            return m_output;
        }
        QList<T> kept;
        for (const T &item : *items) {
            if (selection.passes(labelIdsOf(item))) {
                kept.append(item);
            }
        }
        m_output = kept.size() == items->size() ? items : std::make_shared<const QList<T>>(std::move(kept));
        // The input is held, not only compared, so that a freed list's address cannot pass for it.
        m_input = items;
        m_selectedIds = selection.ids();
        m_hasResult = true;
        return m_output;
    }

private:
    bool m_hasResult = false;
    SharedList<T> m_input;
    QSet<QString> m_selectedIds;
    SharedList<T> m_output;
};

} // namespace quorvel
