#pragma once

#include "core/features/home/TagSelection.h"
#include "core/features/images/domain/ImageFilter.h"
#include "core/features/phrases/domain/Tag.h"

#include <QList>
#include <QString>

namespace quorvel {

// One chip of the row above a grid.
struct FilterChip
{
    enum class Kind { all, unlabelled, label };

    Kind kind = Kind::all;
    // The label id, or the selection's marker for the unlabelled chip; empty for "all". Tapping "all" empties the
    // selection, tapping any other chip toggles this id.
    QString id;
    QString text;
    // Label chips have none.
    QString tooltip;
    bool selected = false;
    // The label's colour; label chips only.
    quint32 colorValue = 0;
};

// The chips above a grid: "all", "without label", then one per label in name order.
class FilterChipRow
{
public:
    // Empty while no tag exists: without tags there is nothing to choose.
    static QList<FilterChip> forTags(const QList<Tag> &sortedTags, const TagSelection &selection);
    // Shown also without filters.
    static QList<FilterChip> forImageFilters(const QList<ImageFilter> &sortedFilters, const TagSelection &selection);
};

} // namespace quorvel
