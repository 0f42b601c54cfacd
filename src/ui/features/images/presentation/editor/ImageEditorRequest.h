#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageEditorResult.h"
#include "core/features/images/domain/ImageFilter.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <functional>
#include <optional>

namespace quorvel::ui {

// Creates an image tag from inside the image editor; nothing when the user cancels.
using CreateImageFilterAction = std::function<QCoro::Task<std::optional<ImageFilter>>()>;

// Everything the image editor opens with. The editor works on copies and stores nothing itself.
struct ImageEditorRequest
{
    // Sorted by name.
    QList<ImageFilter> filters;
    CreateImageFilterAction onCreateFilter;
    // The card to edit; none for a new image.
    std::optional<ImageCard> image;
    // What the user had entered when saving it failed: title, description, picture and tags shown again over the
    // card's own, which stay what "unchanged" is measured against.
    std::optional<ImageEditorResult> draft;
};

} // namespace quorvel::ui
