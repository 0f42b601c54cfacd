#pragma once

#include "ui/features/images/presentation/card/ImageFit.h"

#include <QHashFunctions>
#include <QString>

namespace quorvel::ui {

// Identifies one decoded preview: the file (path and scale of the file image) and the decode target.
struct FittedResizeImageKey
{
    QString path;
    double scale = 1.0;
    int targetWidth = 0;
    int targetHeight = 0;
    ImageFit fit = ImageFit::cover;

    friend bool operator==(const FittedResizeImageKey &, const FittedResizeImageKey &) = default;
};

size_t qHash(const FittedResizeImageKey &key, size_t seed = 0) noexcept;

} // namespace quorvel::ui
