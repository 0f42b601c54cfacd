/*
 * Copies an image file to the clipboard and reports the outcome as a notice. The copy checks that
 * the file exists, picks a clipboard type from the extension, reads the bytes on a worker thread
 * if there is such a type, then builds the clipboard item and writes it. Each failure shows a
 * notice and ends the copy with false.
 */
#include "ui/features/images/presentation/card/ImageCardCopy.h"

#include "core/logging/AppLogger.h"
#include "core/platform/ClipboardFormats.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/platform/ClipboardWriter.h"

#include <QCoro/QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace quorvel::ui {

namespace {

const QString copiedText = QStringLiteral("Изображение скопировано.");
const QString missingText = QStringLiteral("Файл изображения не найден.");
const QString failedText = QStringLiteral("Не удалось скопировать изображение.");

// Returns nothing on failure, so an empty file, which gives an empty array, stays distinct from an
// unreadable one.
std::optional<QByteArray> readWholeFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    QByteArray bytes = file.readAll();
    // readAll has no error result of its own and may return part of the data, so the file's error
    // state decides.
    if (file.error() != QFileDevice::NoError) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace

QString ImageCardCopy::_extension(const QString &fileName)
{
    // For "scan.TIFF" the dot is at 4 and the result is "tiff"; "scan" and "scan." both give an
    // empty string.
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || dot == fileName.size() - 1) {
        return {};
    }
    return fileName.mid(dot + 1).toLower();
}

QString ImageCardCopy::_fileName(const QString &path)
{
    // Without a separator both searches give -1, and the result is the whole path from index 0.
    const qsizetype slash = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    return path.mid(slash + 1);
}

// Compares exactly, so the extension must already be lower-cased, as _extension leaves it.
std::optional<ImageCopyFormat> ImageCardCopy::_resolveCopyFormat(const QString &extension)
{
    if (extension == u"png") {
        return ImageCopyFormat{QStringLiteral("image/png"), QStringLiteral("PNG")};
    }
    if (extension == u"jpg" || extension == u"jpeg") {
        return ImageCopyFormat{QStringLiteral("image/jpeg"), QStringLiteral("JFIF")};
    }
    if (extension == u"gif") {
        return ImageCopyFormat{QStringLiteral("image/gif"), QStringLiteral("GIF")};
    }
    if (extension == u"tif" || extension == u"tiff") {
        return ImageCopyFormat{QStringLiteral("image/tiff"), QStringLiteral("TIFF")};
    }
    if (extension == u"bmp") {
        return ImageCopyFormat{QStringLiteral("image/bmp"), {}};
    }
    if (extension == u"webp") {
        return ImageCopyFormat{QStringLiteral("image/webp"), {}};
    }
    return std::nullopt;
}

QMimeData *ImageCardCopy::buildMimeData(const QString &path, const QByteArray &bytes,
                                        const std::optional<ImageCopyFormat> &format)
{
    // Created without a parent, so it belongs to whoever receives it.
    auto *mime = new QMimeData;
    // Qt writes URLs as "text/uri-list", and as the file-drop list on Windows.
    mime->setUrls({QUrl::fromLocalFile(path)});
    if (format) {
        // The same bytes are stored under every key, since programs may look for the image under
        // different names.
        for (const QString &key : clipboardImageFormatKeys(format->mimeType, format->windowsFormatName)) {
            mime->setData(key, bytes);
        }
    }
    return mime;
}

// The path is taken by value because the coroutine suspends, and a reference to the caller's
// string could dangle by then.
QCoro::Task<bool> ImageCardCopy::copyImageToClipboard(QString path, SnackBarCenter &notices)
{
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        notices.showAuto(missingText);
        co_return false;
    }
    // An unlisted extension is no error: nothing is read, and the item carries just the file
    // reference.
    const std::optional<ImageCopyFormat> format = _resolveCopyFormat(_extension(_fileName(path)));
    QByteArray bytes;
    if (format) {
        // The lambda holds its own copy of the path, so the worker shares no variable with the
        // coroutine.
        QFuture<std::optional<QByteArray>> reading = QtConcurrent::run([path] { return readWholeFile(path); });
        const std::optional<QByteArray> read = co_await std::move(reading);
        if (!read) {
            AppLogger::warn(LogChannel::ui, QStringLiteral("image copy failed to read ") + path);
            notices.showAuto(failedText);
            co_return false;
        }
        bytes = *read;
    }
    // Another program may hold the clipboard (on Windows it then refuses every write, which the toolkit only logs):
    // what counts is what the clipboard holds afterwards.
    if (!ClipboardWriter::writeItem(buildMimeData(path, bytes, format))) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("image copy failed: the clipboard did not take ") + path);
        notices.showAuto(failedText);
        co_return false;
    }
    notices.showAuto(copiedText);
    co_return true;
}

} // namespace quorvel::ui
