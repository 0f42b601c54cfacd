/*
 * Takes a picture from clipboard data in two stages. read() returns either a ready attachment or a
 * raw bitmap, trying sources that already hold encoded bytes first. A bitmap then goes through
 * encode(), which runs encodeNow() on a background worker and yields PNG bytes.
 */
#include "ui/features/images/presentation/editor/ClipboardPictureReader.h"

#include "core/common/BackgroundWorker.h"
#include "core/features/images/editor/ClipboardImageReader.h"

#include <QBuffer>
#include <QMimeData>

namespace quorvel::ui {

namespace {

// The name comes from the reader's own table, so native TIFF is named like TIFF found there; the
// literal serves only when the table has no such entry.
QString tiffFileName()
{
    for (const ClipboardImageReader::ImageKind &kind : ClipboardImageReader::imageKinds()) {
        if (kind.mimeType == u"image/tiff")
            return kind.fallbackFileName;
    }
    return QStringLiteral("image.tiff");
}

} // namespace

ClipboardPicture ClipboardPictureReader::read(const QMimeData &data, const NativeTiff &nativeTiff)
{
    if (std::optional<ImageAttachment> found = ClipboardImageReader::readImage(data))
        return {std::move(found), {}};
    // The callback is optional, and an empty result falls through to the bitmap.
    if (nativeTiff) {
        if (QByteArray tiff = nativeTiff(); !tiff.isEmpty())
            return {ImageAttachment::fromBytes(std::move(tiff), tiffFileName()), {}};
    }
    if (data.hasImage())
        return {std::nullopt, qvariant_cast<QImage>(data.imageData())};
    return {};
}

std::optional<ImageAttachment> ClipboardPictureReader::encodeNow(const QImage &bitmap)
{
    if (bitmap.isNull())
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // A failed open, a failed save and empty output all give no attachment.
    if (!buffer.open(QIODevice::WriteOnly) || !bitmap.save(&buffer, "PNG") || bytes.isEmpty())
        return std::nullopt;
    return ImageAttachment::fromBytes(std::move(bytes), QStringLiteral("image.png"));
}

QCoro::Task<std::optional<ImageAttachment>> ClipboardPictureReader::encode(QImage bitmap)
{
    // The job owns the bitmap, so nothing of the caller's is used on the other thread.
    auto job = [bitmap = std::move(bitmap)] { return encodeNow(bitmap); };
    const BackgroundWorker worker;
    QCoro::Task<std::optional<ImageAttachment>> encoding = worker.run(std::move(job));
    std::optional<ImageAttachment> encoded = co_await std::move(encoding);
    co_return encoded;
}

} // namespace quorvel::ui
