/*
 * Creates attachments through two factories, each filling either the bytes or the path and leaving
 * the other unset.
 */
#include "core/features/images/domain/ImageAttachment.h"

namespace quorvel {

ImageAttachment::ImageAttachment(std::optional<QString> path, std::optional<QByteArray> bytes, QString fileName)
    : m_path(std::move(path)), m_bytes(std::move(bytes)), m_fileName(std::move(fileName))
{
}

ImageAttachment ImageAttachment::fromBytes(QByteArray bytes, QString fileName)
{
    return ImageAttachment(std::nullopt, std::move(bytes), std::move(fileName));
}

ImageAttachment ImageAttachment::fromPath(QString path)
{
    // Only this copy is normalised; the original path is kept for opening the file.
    // "C:\pics\cat.png" gives "cat.png", and a path without separators is used whole, as -1 + 1 is
    // 0.
    QString normalized = path;
    normalized.replace(u'\\', u'/');
    QString fileName = normalized.mid(normalized.lastIndexOf(u'/') + 1);
    return ImageAttachment(std::move(path), std::nullopt, std::move(fileName));
}

} // namespace quorvel
