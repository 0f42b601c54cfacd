#pragma once

#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <optional>

class QMimeData;

namespace quorvel {
class SnackBarCenter;
}

namespace quorvel::ui {

// How the bytes of an image file are declared on the clipboard.
struct ImageCopyFormat
{
    QString mimeType;
    // The native clipboard format on Windows; empty when that system has none for the type.
    QString windowsFormatName;

    friend bool operator==(const ImageCopyFormat &, const ImageCopyFormat &) = default;
};

// Puts an image card's file on the clipboard: a reference to the file and, for the types other programs can paste,
// the file's own bytes.
class ImageCardCopy
{
public:
    // The lower-cased part of the name after its last dot; empty without a dot or with the dot last.
    [[nodiscard]] static QString _extension(const QString &fileName);
    // The part of the path after its last "/" or "\".
    [[nodiscard]] static QString _fileName(const QString &path);
    // The type the bytes are offered as; none when only the file reference is written.
    [[nodiscard]] static std::optional<ImageCopyFormat> _resolveCopyFormat(const QString &extension);

    // The clipboard item for the file at `path`: its URI, and `bytes` under the type when there is one.
    [[nodiscard]] static QMimeData *buildMimeData(const QString &path, const QByteArray &bytes,
                                                  const std::optional<ImageCopyFormat> &format);

    // Copies the file and tells the user through `notices` how it went; yields whether the clipboard now holds it.
    // The file is read on a worker thread; `notices` must outlive the copy.
    [[nodiscard]] static QCoro::Task<bool> copyImageToClipboard(QString path, SnackBarCenter &notices);
};

} // namespace quorvel::ui
