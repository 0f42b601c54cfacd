#pragma once

#include "core/features/images/domain/ImageCard.h"
#include "core/features/images/domain/ImageFilter.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace quorvel {

// An exported image and the name of its entry below "files/".
struct ManifestImage
{
    ImageCard card;
    QString fileName;
};

// Encodes "images.json": UTF-8, two-space indentation, keys in their fixed order.
class ImageManifestWriter
{
public:
    [[nodiscard]] static QByteArray write(const QString &exportedAt, const QList<ImageFilter> &filters,
                                          const QList<ManifestImage> &images);
};

} // namespace quorvel
