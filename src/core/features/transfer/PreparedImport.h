#pragma once

#include "core/common/Errors.h"

#include <memory>

namespace quorvel {

// A file read and parsed once, for its preview. The import takes this same content, so that what
// the user saw is what is imported, whatever happens to the file in between. Holders show
// `preview` and hand the value back to the service that made it; the content is that service's.
template <typename Preview, typename Content> struct PreparedImport
{
    Preview preview;
    std::shared_ptr<const Content> content;

    // The content, kept alive for as long as the caller holds it. Throws ArgumentError for a value
    // that no preview made.
    [[nodiscard]] std::shared_ptr<const Content> parsed() const
    {
        if (!content)
            throw ArgumentError(QStringLiteral("Import was not previewed"));
        return content;
    }
};

} // namespace quorvel
