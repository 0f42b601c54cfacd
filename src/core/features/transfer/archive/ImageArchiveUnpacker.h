#pragma once

#include "core/features/transfer/archive/ArchiveLimits.h"
#include "core/features/transfer/archive/ImageManifest.h"
#include "core/features/transfer/archive/ZipArchiveReader.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

namespace quorvel {

// An opened image archive with its decoded manifest. The archive stays open so that the image
// entries can be read later, one at a time, straight into their files.
struct UnpackedImageZip
{
    ImageManifest manifest;
    std::shared_ptr<ZipArchiveReader> archive;
};

// One image entry and the new file it becomes.
struct ImageExtraction
{
    ZipEntryInfo entry;
    QString targetPath;
};

// The worker's side of an image import.
class ImageArchiveUnpacker
{
public:
    // Opens the archive and decodes "images.json". Throws FormatError for a file that is not a ZIP
    // archive, "Images manifest not found", "Images manifest invalid" (unreadable or beyond the
    // manifest limit), and what ImageManifestReader throws.
    [[nodiscard]] static UnpackedImageZip unpack(const QString &path, const ArchiveLimits &limits);

    // Throws FormatError("Archive too large when unpacked ...") when the entries together pass the
    // archive's total limit, and FileSystemError("Not enough disk space") when the folder's disk
    // cannot take them; nothing is written then.
    static void checkRoom(const ZipArchiveReader &archive, const QList<ImageExtraction> &extractions,
                          const QString &folder);

    // Writes each entry to its target, flushed, and returns the paths written. When anything fails,
    // the files written so far are removed again before the error is passed on.
    [[nodiscard]] static QStringList extract(ZipArchiveReader &archive, const QList<ImageExtraction> &extractions);
};

} // namespace quorvel
