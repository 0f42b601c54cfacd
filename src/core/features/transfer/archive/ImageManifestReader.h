#pragma once

#include "core/features/transfer/ImageImportPreview.h"
#include "core/features/transfer/archive/ImageManifest.h"

#include <QByteArray>

namespace quorvel {

// Decodes the manifest "images.json" of an image archive. Throws FormatError for bytes that are not
// UTF-8, nesting beyond maxJsonNesting, malformed JSON and a filter colour that is not a number; a
// top level that is not an object counts as an empty manifest.
class ImageManifestReader
{
public:
    [[nodiscard]] static ImageManifest read(const QByteArray &bytes);
    // Images with a title, and the distinct normalised names of the filters.
    [[nodiscard]] static ImageImportPreview preview(const ImageManifest &manifest);
};

} // namespace quorvel
