// The signed text of a release. A text that parses must compose back to itself: exactly one text
// maps to a release.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/services/update/ReleaseManifest.h"

#include <cstdlib>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const auto manifest = ReleaseManifest::parse(text);
    if (!manifest)
        return 0;
    QList<ReleaseManifest::Entry> entries;
    for (auto it = manifest->files().cbegin(); it != manifest->files().cend(); ++it)
        entries.append({it.key(), it.value()});
    QString composed;
    try {
        composed = ReleaseManifest::compose(manifest->appName(), manifest->version(), entries);
    } catch (const QuorvelError &) {
        std::abort(); // parse took what compose refuses
    }
    const auto again = ReleaseManifest::parse(composed);
    if (!again || again->files() != manifest->files() || again->version() != manifest->version() ||
        again->appName() != manifest->appName())
        std::abort();
    return 0;
}
