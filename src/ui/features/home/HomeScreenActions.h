#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/phrases/domain/Phrase.h"

#include <functional>

namespace quorvel::ui {

// What the main screen's buttons start. The screen only calls these; what they do (dialogs, repository writes,
// clearing the filters after a use) belongs to whoever fills them in. An unset member makes its button do nothing.
struct HomeScreenActions
{
    std::function<void()> addPhrase;
    std::function<void(const Phrase &)> editPhrase;
    std::function<void(const Phrase &)> deletePhrase;
    // "Учесть" on a card's usage overlay; not awaited by the card.
    std::function<void(const Phrase &)> countUsage;
    std::function<void()> addImage;
    std::function<void(const ImageCard &)> editImage;
    std::function<void(const ImageCard &)> deleteImage;
    // After an image card has put its image on the clipboard.
    std::function<void()> imageCopied;
};

} // namespace quorvel::ui
