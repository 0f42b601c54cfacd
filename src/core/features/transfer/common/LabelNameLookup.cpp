/*
 * Registers ids under normalised names and looks them up through the same normalisation.
 */
#include "core/features/transfer/common/LabelNameLookup.h"

#include "core/features/labels/domain/LabelNames.h"

namespace quorvel {

void LabelNameLookup::add(const QString &id, const QString &name)
{
    m_idsByName.insert(normalizeLabelName(name), id);
    // An id whose name a later add took over still counts for containsId.
    m_ids.insert(id);
}

std::optional<QString> LabelNameLookup::find(const QString &name) const
{
    const auto found = m_idsByName.constFind(normalizeLabelName(name));
    return found == m_idsByName.cend() ? std::nullopt : std::optional<QString>(*found);
}

} // namespace quorvel
