/*
 * Builds the names of stored image files: an extension from the attachment's file name, then the
 * id, an optional version and that extension joined.
 */
#include "core/features/images/data/ImageFileNames.h"

#include "core/features/images/domain/ImageAttachment.h"

namespace quorvel {

namespace {
constexpr qsizetype maxExtensionLength = 5;
} // namespace

QString resolveExtensionFromName(const QString &fileName)
{
    const QString fallback = QStringLiteral("png");
    const qsizetype dot = fileName.lastIndexOf(u'.');
    // A trailing dot leaves no text to use, so "photo." gets "png" just like "photo".
    if (dot < 0 || dot == fileName.size() - 1)
        return fallback;
    QString extension;
    for (const QChar c : fileName.mid(dot + 1).toLower()) {
        if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9'))
            extension.append(c);
    }
    // The length is measured after filtering: "a.J-P-E-G" gives "jpeg", while "a.backup1" has 7
    // characters and gives "png".
    if (extension.isEmpty() || extension.size() > maxExtensionLength)
        return fallback;
    return extension;
}

QString resolveExtension(const ImageAttachment &attachment)
{
    return resolveExtensionFromName(attachment.fileName());
}

QString storedImageFileName(const QString &id, const QString &extension, std::optional<qint64> version)
{
    if (!version)
        return id + u'.' + extension;
    return id + u'-' + QString::number(*version) + u'.' + extension;
}

} // namespace quorvel
