#pragma once

#include "core/features/images/domain/ImageAttachment.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QMimeData;
class QUrl;

namespace quorvel {

// Finds a picture in what the clipboard or a drop offers. First a reference to an existing image
// file, then a named link to one, then image bytes in the order PNG, JPEG, WebP, GIF, BMP, TIFF;
// bytes come without a name, so each kind has a fallback file name. Nothing here fails: what
// cannot be read is skipped in favour of the next kind.
class ClipboardImageReader
{
public:
    // One kind of image bytes: its MIME type, the names the platform may offer it under, and the
    // file name the picture gets when none comes with it.
    struct ImageKind
    {
        QString mimeType;
        QStringList platformFormats;
        QString fallbackFileName;
    };

    ClipboardImageReader() = delete;

    [[nodiscard]] static const QList<ImageKind> &imageKinds();
    // The file reference and the image kinds: what a drop must offer to be taken.
    [[nodiscard]] static const QStringList &acceptedMimeTypes();
    [[nodiscard]] static bool offersAcceptedKind(const QMimeData &data);

    // Yes when the text after the last "." of the path, in lower case, is an image extension.
    [[nodiscard]] static bool isImageFilePath(const QString &path);
    // The local file behind a "file" URI when it is an existing image file.
    [[nodiscard]] static std::optional<QString> imageFileOf(const QUrl &url);

    // The picture of one item (the clipboard reads its first item).
    [[nodiscard]] static std::optional<ImageAttachment> readImage(const QMimeData &data);
    // Dropped items in order (every dropped file reference is an item); the first picture wins.
    [[nodiscard]] static std::optional<ImageAttachment> readDroppedImage(const QMimeData &data);

    // The number of offered formats, then one line per format, for diagnostics.
    [[nodiscard]] static QStringList describeFormats(const QMimeData &data);

private:
    [[nodiscard]] static std::optional<QString> namedUri(const QMimeData &data);
};

} // namespace quorvel
