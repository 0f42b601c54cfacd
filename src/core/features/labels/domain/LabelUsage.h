#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace quorvel {

// How many items carry each label id: phrases per tag, images per image tag. An item that lists an id twice counts
// once. `labelIdsOf` returns an item's label ids.
template <typename Item, typename LabelIdsOf>
[[nodiscard]] QHash<QString, qsizetype> countLabelUses(const QList<Item> &items, LabelIdsOf labelIdsOf)
{
    QHash<QString, qsizetype> uses;
    for (const Item &item : items) {
        const QStringList &ids = labelIdsOf(item);
        for (qsizetype i = 0; i < ids.size(); ++i) {
            // Lists are short; a repeat is found by looking back.
            const auto before = ids.begin() + i;
            if (std::find(ids.begin(), before, ids.at(i)) == before) {
                ++uses[ids.at(i)];
            }
        }
    }
    return uses;
}

} // namespace quorvel
