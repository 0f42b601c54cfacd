/*
 * Computes the editor's heights from the space available, rounding to whole pixels before applying
 * the limits.
 */
#include "core/features/images/editor/ImageEditorLayout.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

int ImageEditorLayout::maximumDialogHeight(int windowHeight)
{
    // A height of 900 gives 774; 400 gives 344, raised to 360; 1000 gives 860, lowered to 820.
    return std::clamp(int(std::lround(windowHeight * 0.86)), 360, 820);
}

bool ImageEditorLayout::isShort(int contentHeight, bool stacked)
{
    return contentHeight < (stacked ? 560 : 480);
}

std::optional<int> ImageEditorLayout::dropAreaHeight(int contentHeight, bool stacked)
{
    const bool tooShort = isShort(contentHeight, stacked);
    if (!stacked && !tooShort) {
        return std::nullopt;
    }
    const double share = stacked ? 0.55 : 0.7;
    const int highest = stacked ? 280 : 360;
    // Stacked at 500 gives 275, and at 600 gives 330, lowered to 280. Side by side at 400 gives
    // 280.
    return std::clamp(int(std::lround(contentHeight * share)), 200, highest);
}

} // namespace quorvel
