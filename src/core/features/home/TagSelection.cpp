/*
 * Tests items against a set of chosen ids, in which the marker for unlabelled items sits beside
 * ordinary ones.
 */
#include "core/features/home/TagSelection.h"

#include <utility>

namespace quorvel {

TagSelection::TagSelection(QString unlabelledMarker) : m_marker(std::move(unlabelledMarker)) {}

void TagSelection::toggle(const QString &id)
{
    if (!m_ids.remove(id)) {
        m_ids.insert(id);
    }
}

bool TagSelection::passes(const QStringList &itemLabelIds) const
{
    if (m_ids.isEmpty()) {
        return true;
    }
    if (itemLabelIds.isEmpty()) {
        return includesUnlabelled();
    }
    for (const QString &id : itemLabelIds) {
        // Skips an item id equal to the marker, which would otherwise pass as a chosen label.
        if (id != m_marker && m_ids.contains(id)) {
            return true;
        }
    }
    return false;
}

} // namespace quorvel
