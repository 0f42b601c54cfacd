#pragma once

#include "core/features/images/domain/ImageAttachment.h"

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QImage>
#include <functional>
#include <optional>

class QMimeData;

namespace quorvel::ui {

// The picture found on the clipboard: ready to take, or a bitmap that has still to become image bytes.
struct ClipboardPicture
{
    std::optional<ImageAttachment> attachment;
    QImage bitmap;

    [[nodiscard]] bool isEmpty() const { return !attachment && bitmap.isNull(); }
};

// The clipboard's picture in the order the editor prefers: what ClipboardImageReader finds (a file reference, a
// named link, the named image kinds PNG to TIFF), then TIFF that the system offers outside the toolkit's formats,
// then the bitmap the toolkit converts from the system's own. On Windows Print Screen and most programs put nothing
// but a device-independent bitmap there.
class ClipboardPictureReader
{
public:
    // The system's TIFF (see NativeClipboard); asked only when nothing before it was found.
    using NativeTiff = std::function<QByteArray()>;

    ClipboardPictureReader() = delete;

    [[nodiscard]] static ClipboardPicture read(const QMimeData &data, const NativeTiff &nativeTiff = {});

    // The bitmap as PNG bytes named "image.png", encoded off the UI thread (a screen's worth takes long enough to be
    // felt); none when it does not encode.
    [[nodiscard]] static QCoro::Task<std::optional<ImageAttachment>> encode(QImage bitmap);
    // The same, on the calling thread.
    [[nodiscard]] static std::optional<ImageAttachment> encodeNow(const QImage &bitmap);
};

} // namespace quorvel::ui
