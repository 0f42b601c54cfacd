/*
 * Turns clipboard or drop data into an image attachment. Dropped URLs are tried as files one by
 * one before the general read, which goes from the first listed URL to a named link and then to
 * raw image bytes. Both file routes share one check, so a reference counts only when it names an
 * existing file with an image extension. The table of image kinds, built once on first use, drives
 * both the list of accepted formats and the search for bytes.
 */
#include "core/features/images/editor/ClipboardImageReader.h"

#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace quorvel {

namespace {

const QString uriListType = QStringLiteral("text/uri-list");

// Windows clipboard formats that Qt hands over under their own names.
QString windowsFormat(const char16_t *name)
{
    return QStringLiteral("application/x-qt-windows-mime;value=\"") + QString::fromUtf16(name) + u'"';
}

// The size is given in 16-bit units, so the byte count is halved and an odd last byte is left out.
// Because the size is explicit, a terminating NUL stays in the text until firstLine removes it.
QString decodeUtf16(const QByteArray &bytes)
{
    return QString::fromUtf16(reinterpret_cast<const char16_t *>(bytes.constData()), bytes.size() / 2);
}

QString firstLine(const QString &text)
{
    return text.section(u'\n', 0, 0).remove(u'\r').remove(QChar(u'\0')).trimmed();
}

} // namespace

// The order is the preference order: readImage returns the first kind that has bytes. A kind
// without platform formats is looked up by its MIME type alone.
const QList<ClipboardImageReader::ImageKind> &ClipboardImageReader::imageKinds()
{
    static const QList<ImageKind> kinds = {
        {QStringLiteral("image/png"), {windowsFormat(u"PNG")}, QStringLiteral("image.png")},
        {QStringLiteral("image/jpeg"), {windowsFormat(u"JFIF")}, QStringLiteral("image.jpg")},
        {QStringLiteral("image/webp"), {}, QStringLiteral("image.webp")},
        {QStringLiteral("image/gif"), {windowsFormat(u"GIF")}, QStringLiteral("image.gif")},
        {QStringLiteral("image/bmp"), {}, QStringLiteral("image.bmp")},
        {QStringLiteral("image/tiff"), {}, QStringLiteral("image.tiff")},
    };
    return kinds;
}

const QStringList &ClipboardImageReader::acceptedMimeTypes()
{
    static const QStringList types = [] {
        QStringList result{uriListType};
        for (const ImageKind &kind : imageKinds()) {
            result.append(kind.mimeType);
            result.append(kind.platformFormats);
        }
        return result;
    }();
    return types;
}

bool ClipboardImageReader::offersAcceptedKind(const QMimeData &data)
{
    const QStringList offered = data.formats();
    return std::any_of(acceptedMimeTypes().cbegin(), acceptedMimeTypes().cend(),
                       [&offered](const QString &type) { return offered.contains(type); });
}

bool ClipboardImageReader::isImageFilePath(const QString &path)
{
    static const QStringList extensions = {
        QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("webp"),
        QStringLiteral("gif"), QStringLiteral("bmp"), QStringLiteral("tif"),  QStringLiteral("tiff"),
    };
    // The whole path, not only the file name: a dot in a folder name leaves a "/" in the rest.
    const qsizetype dot = path.lastIndexOf(u'.');
    // "photo" and "photo." have no extension and are refused; "photo.PNG" is looked up as "png"
    // and passes.
    if (dot < 0 || dot == path.size() - 1) {
        return false;
    }
    return extensions.contains(path.mid(dot + 1).toLower());
}

std::optional<QString> ClipboardImageReader::imageFileOf(const QUrl &url)
{
    // A bare path such as "/home/a.png" parses as a URL without a scheme and is refused here, so
    // plain text counts only when it is a full file URI.
    if (url.scheme() != u"file") {
        return std::nullopt;
    }
    const QString path = url.toLocalFile();
    // The checks on the text come first, so the disk is asked only about names that look like
    // images. isFile also refuses a folder called "a.png".
    if (path.isEmpty() || !isImageFilePath(path) || !QFileInfo(path).isFile()) {
        return std::nullopt;
    }
    return path;
}

// The first format present decides, and later ones are not consulted even if its text is no usable
// link. The result can be an empty string, which imageFileOf refuses for lack of a scheme.
std::optional<QString> ClipboardImageReader::namedUri(const QMimeData &data)
{
    // A link with a title: Windows' URL formats, the one Firefox and file managers use, or plain text.
    if (const QString wide = windowsFormat(u"UniformResourceLocatorW"); data.hasFormat(wide)) {
        return firstLine(decodeUtf16(data.data(wide)));
    }
    if (const QString narrow = windowsFormat(u"UniformResourceLocator"); data.hasFormat(narrow)) {
        return firstLine(QString::fromLocal8Bit(data.data(narrow)));
    }
    if (const QString mozilla = QStringLiteral("text/x-moz-url"); data.hasFormat(mozilla)) {
        return firstLine(decodeUtf16(data.data(mozilla)));
    }
    if (data.hasText()) {
        return data.text().trimmed();
    }
    return std::nullopt;
}

std::optional<ImageAttachment> ClipboardImageReader::readImage(const QMimeData &data)
{
    if (data.hasFormat(uriListType)) {
        const QList<QUrl> urls = data.urls();
        // The format can be offered and still yield no URLs, and first() needs a non-empty list.
        if (!urls.isEmpty()) {
            if (const std::optional<QString> path = imageFileOf(urls.first())) {
                return ImageAttachment::fromPath(*path);
            }
        }
    }
    if (const std::optional<QString> uri = namedUri(data)) {
        if (const std::optional<QString> path = imageFileOf(QUrl(*uri))) {
            return ImageAttachment::fromPath(*path);
        }
    }
    for (const ImageKind &kind : imageKinds()) {
        QStringList formats{kind.mimeType};
        formats.append(kind.platformFormats);
        for (const QString &format : formats) {
            if (!data.hasFormat(format)) {
                continue;
            }
            QByteArray bytes = data.data(format);
            // A format may be announced and deliver nothing; the search then goes on with the
            // kind's next format, and after those with the next kind.
            if (!bytes.isEmpty()) {
                // Bytes from a clipboard or a drop carry no file name of their own.
                return ImageAttachment::fromBytes(std::move(bytes), kind.fallbackFileName);
            }
        }
    }
    return std::nullopt;
}

std::optional<ImageAttachment> ClipboardImageReader::readDroppedImage(const QMimeData &data)
{
    // Several dropped files arrive as one list; each one is an item of its own, tried in order.
    for (const QUrl &url : data.urls()) {
        if (const std::optional<QString> path = imageFileOf(url)) {
            return ImageAttachment::fromPath(*path);
        }
    }
    return readImage(data);
}

QStringList ClipboardImageReader::describeFormats(const QMimeData &data)
{
    QStringList lines;
    const QStringList formats = data.formats();
    lines.append(QStringLiteral("formats=") + QString::number(formats.size()));
    for (const QString &format : formats) {
        lines.append(format);
    }
    return lines;
}

} // namespace quorvel
