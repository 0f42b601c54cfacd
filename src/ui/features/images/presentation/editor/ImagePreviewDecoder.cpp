/*
 * Turns the pending or stored picture into a preview of limited size. The asynchronous entry wraps
 * the synchronous one in a worker job, and both byte and file sources end in the same reader
 * helper.
 */
#include "ui/features/images/presentation/editor/ImagePreviewDecoder.h"

#include "core/common/BackgroundWorker.h"

#include <QBuffer>
#include <QImageReader>

namespace quorvel::ui {

namespace {

QImage read(QImageReader &reader, QSize bound)
{
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    // Scaling is requested before reading, so no full-size image has to be returned. With a bound
    // of 1400 by 1400, a 2800 by 1400 picture becomes 1400 by 700; smaller ones are not enlarged,
    // and one of unknown size is read as it is.
    if (size.isValid() && (size.width() > bound.width() || size.height() > bound.height())) {
        reader.setScaledSize(size.scaled(bound, Qt::KeepAspectRatio));
    }
    return reader.read();
}

EditorPreview fromFile(const QString &path, QSize bound)
{
    QImageReader reader(path);
    QImage image = read(reader, bound);
    if (image.isNull()) {
        return {EditorPreview::Kind::missing, {}};
    }
    return {EditorPreview::Kind::picture, std::move(image)};
}

} // namespace

EditorPreview ImagePreviewDecoder::decode(const std::optional<ImageAttachment> &pending, const QString &storedPath,
                                          QSize bound)
{
    // Pending bytes settle the outcome here: if they fail to decode, the stored picture is not
    // shown in their place.
    if (pending && pending->hasBytes()) {
        QByteArray bytes = *pending->bytes();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer);
        QImage image = read(reader, bound);
        if (image.isNull()) {
            return {EditorPreview::Kind::blank, {}};
        }
        return {EditorPreview::Kind::picture, std::move(image)};
    }
    if (pending && pending->hasPath()) {
        return fromFile(*pending->path(), bound);
    }
    if (!storedPath.isEmpty()) {
        return fromFile(storedPath, bound);
    }
    return {EditorPreview::Kind::missing, {}};
}

QCoro::Task<EditorPreview> ImagePreviewDecoder::load(std::optional<ImageAttachment> pending, QString storedPath,
                                                     QSize bound)
{
    // The job owns its inputs, so it does not depend on the editor that asked.
    auto job = [pending = std::move(pending), storedPath = std::move(storedPath), bound] {
        return decode(pending, storedPath, bound);
    };
    const BackgroundWorker worker;
    QCoro::Task<EditorPreview> decoding = worker.run(std::move(job));
    EditorPreview preview = co_await std::move(decoding);
    co_return preview;
}

} // namespace quorvel::ui
