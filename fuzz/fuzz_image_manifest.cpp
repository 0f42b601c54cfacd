// The manifest "images.json" of an image archive, and the import preview made from it.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/features/transfer/archive/ImageManifestReader.h"

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    try {
        const ImageManifest manifest = ImageManifestReader::read(fuzz::bytes(data, size));
        (void)ImageManifestReader::preview(manifest);
    } catch (const QuorvelError &) {
    }
    return 0;
}
