// A file offered as an image archive: opened, its manifest decoded, and every entry the manifest
// names read, within small limits. Reading must never yield more than the directory declared or
// the limits allow.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/features/transfer/archive/ImageArchiveUnpacker.h"
#include "core/features/transfer/archive/ZipArchiveReader.h"

#include <cstdlib>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = fuzz::scratchFolder() + QStringLiteral("/input.zip");
    fuzz::writeFile(path, fuzz::bytes(data, size));
    ArchiveLimits limits;
    limits.maxEntries = 200;
    limits.maxEntryBytes = 1024 * 1024;
    limits.maxManifestBytes = 256 * 1024;
    limits.maxTotalBytes = 4 * 1024 * 1024;
    try {
        const UnpackedImageZip unpacked = ImageArchiveUnpacker::unpack(path, limits);
        ZipArchiveReader &archive = *unpacked.archive;
        for (const ImageExportCard &card : unpacked.manifest.images) {
            const auto entry = archive.find(QStringLiteral("files/") + card.fileName);
            if (!entry)
                continue;
            try {
                const QByteArray content = archive.read(*entry);
                if (content.size() > entry->size || content.size() > limits.maxEntryBytes)
                    std::abort();
            } catch (const QuorvelError &) {
            }
        }
        if (archive.bytesRead() > limits.maxTotalBytes)
            std::abort();
    } catch (const QuorvelError &) {
    }
    return 0;
}
