#pragma once

#include <QByteArray>

namespace quorvel::ui {

// What the system clipboard holds in formats the toolkit does not hand over as MIME types.
class NativeClipboard
{
public:
    NativeClipboard() = delete;

    // The TIFF file of Windows' own clipboard format (CF_TIFF), which the toolkit does not name; empty when there is
    // none or the clipboard is held by another program. Elsewhere TIFF arrives as "image/tiff" and this is empty.
    [[nodiscard]] static QByteArray tiff();
};

} // namespace quorvel::ui
