#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/phrases/domain/Phrase.h"

#include <QList>

namespace quorvel {

// The orders of the main screen's grids. Items equal in every compared field keep their input order.
class HomeSorting
{
public:
    // With automatic re-sorting, the least used phrases come first, and among equal counts the most recently
    // updated, then the most recently created. Without it, the newest phrases come first, then the most recently
    // updated.
    static QList<Phrase> sortedPhrases(const QList<Phrase> &phrases, bool autoResort);
    // The most recently updated images first, then the most recently created.
    static QList<ImageCard> sortedImages(const QList<ImageCard> &images);
};

} // namespace quorvel
