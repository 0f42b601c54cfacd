#pragma once

#include <QSet>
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
    // Images whose file the library already holds, byte for byte: what an append that skips repeats
    // leaves out.
    qint64 duplicatesCount = 0;
    // Their file names in the archive (below "files/").
    QSet<QString> duplicateFileNames;

    friend bool operator==(const ImageImportPreview &, const ImageImportPreview &) = default;
};

} // namespace quorvel
