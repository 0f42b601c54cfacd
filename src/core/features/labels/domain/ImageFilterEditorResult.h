#pragma once

#include "core/theme/ColorMath.h"

#include <QString>

namespace quorvel {

// What the image-tag editor hands back on save; the caller stores it.
struct ImageFilterEditorResult
{
    // Trimmed, never empty.
    QString name;
    Argb colorValue = 0;
};

} // namespace quorvel
