#pragma once

#include "core/features/home/search/SearchIndex.h"
#include "core/features/images/domain/ImageCard.h"
#include "core/features/phrases/domain/Phrase.h"

namespace quorvel {

// Phrases are searched by their text only; tags are not searched.
struct PhraseSearchAccess
{
    const QString &id(const Phrase &phrase) const { return phrase.id(); }
    const QString &text(const Phrase &phrase) const { return phrase.text(); }
};

// Image cards are searched by their title only; descriptions and filter names are not searched.
struct ImageCardSearchAccess
{
    const QString &id(const ImageCard &image) const { return image.id(); }
    const QString &text(const ImageCard &image) const { return image.title(); }
};

static_assert(SearchItemAccess<PhraseSearchAccess, Phrase>);
static_assert(SearchItemAccess<ImageCardSearchAccess, ImageCard>);

} // namespace quorvel
