#pragma once

#include <Qt>

namespace quorvel::ui {

// What a grid's model tells the grid and its card animations about a card, besides what its delegate paints.
enum CardRole : int {
    // QString: the card's identity across rebuilds of the list.
    CardIdRole = Qt::UserRole + 1,
    // Any value; when it changes for a card, the card enters again. Invalid for grids whose entrance has no key.
    CardEntranceKeyRole,
    // qint64, for cards with a badge: a different number than before pulses the badge.
    CardBadgeCountRole,
    // int, for cards with chips: a different number than before cross-fades the chips.
    CardChipCountRole,
    // The chips' content as the delegate lays them out; kept while the chips shown before fade out.
    CardChipsRole,
};

} // namespace quorvel::ui
