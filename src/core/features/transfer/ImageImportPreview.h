#pragma once

#include <QString>
#include <optional>

namespace quorvel {

// What an image archive holds, shown before the user decides how to import it.
struct ImageImportPreview
{
    qint64 imagesCount = 0;
    // Distinct names after normalisation, so "A" and "a" count once.
    qint64 filtersCount = 0;
    std::optional<QString> exportedAt;

    friend bool operator==(const ImageImportPreview &, const ImageImportPreview &) = default;
};

} // namespace quorvel
