/*
 * Opens an image archive, checks that its images fit the limits and the disk, and writes them out
 * as files. unpack() hands back the still open reader with the manifest, checkRoom() judges the
 * declared sizes without decompressing anything, and extract() then reads and writes one entry at
 * a time. The reader's running byte count links the steps: the manifest already read counts
 * towards the total limit.
 */
#include "core/features/transfer/archive/ImageArchiveUnpacker.h"

#include "core/common/Errors.h"
#include "core/features/transfer/archive/ImageManifestReader.h"
#include "core/features/transfer/common/TransferFiles.h"

#include <QFile>
#include <QStorageInfo>

namespace quorvel {

UnpackedImageZip ImageArchiveUnpacker::unpack(const QString &path, const ArchiveLimits &limits)
{
    std::shared_ptr<ZipArchiveReader> archive = ZipArchiveReader::open(path, limits);
    const auto manifestEntry = archive->find(QStringLiteral("images.json"));
    if (!manifestEntry)
        throw FormatError(QStringLiteral("Images manifest not found"));
    QByteArray manifestBytes;
    try {
        manifestBytes = archive->read(*manifestEntry, limits.maxManifestBytes);
    } catch (const FormatError &error) {
        // Only failures to read the entry get this prefix. The manifest is decoded outside the
        // try, so decoding errors pass through unchanged.
        throw FormatError(QStringLiteral("Images manifest invalid: ") + error.message());
    }
    return UnpackedImageZip{ImageManifestReader::read(manifestBytes), std::move(archive)};
}

void ImageArchiveUnpacker::checkRoom(const ZipArchiveReader &archive, const QList<ImageExtraction> &extractions,
                                     const QString &folder)
{
    const ArchiveLimits &limits = archive.limits();
    // With 1,000 manifest bytes already read and entries of 5,000 and 4,000 bytes, the total
    // checked is 10,000, while the disk needs only the 9,000 still to come.
    qint64 total = archive.bytesRead();
    for (const ImageExtraction &extraction : extractions) {
        if (extraction.entry.size > limits.maxEntryBytes)
            throw FormatError(QStringLiteral("Archive entry too large: ") + extraction.entry.name);
        total += extraction.entry.size;
        if (total > limits.maxTotalBytes)
            throw FormatError(QStringLiteral("Archive too large when unpacked (limit ") +
                              QString::number(limits.maxTotalBytes) + QStringLiteral(" bytes)"));
    }
    const QStorageInfo storage(folder);
    const qint64 needed = total - archive.bytesRead();
    // When Qt cannot tell the volume or its free space, the check is passed over instead of
    // failing the import.
    if (storage.isValid() && storage.bytesAvailable() >= 0 && needed > storage.bytesAvailable())
        throw FileSystemError(QStringLiteral("Not enough disk space for the images (") + QString::number(needed) +
                                  QStringLiteral(" bytes needed)"),
                              folder);
}

QStringList ImageArchiveUnpacker::extract(ZipArchiveReader &archive, const QList<ImageExtraction> &extractions)
{
    QStringList written;
    try {
        for (const ImageExtraction &extraction : extractions) {
            writeWholeFile(extraction.targetPath, archive.read(extraction.entry));
            // Recorded only after the write has returned, so the cleanup below removes only files
            // this call finished.
            written.append(extraction.targetPath);
        }
    } catch (...) {
        for (const QString &path : std::as_const(written))
            QFile::remove(path);
        throw;
    }
    return written;
}

} // namespace quorvel
