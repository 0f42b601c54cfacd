/*
 * Subtracts a margin, then clamps: a window 1024 wide gives 924, cut to 880, and one 500 high
 * gives 340, raised to 380.
 */
#include "core/features/phrases/editor/PhraseEditorLayout.h"

#include <algorithm>

namespace quorvel {

int PhraseEditorLayout::dialogWidth(int windowWidth)
{
    return std::clamp(windowWidth - 100, 360, 880);
}

int PhraseEditorLayout::editBodyHeight(int windowHeight)
{
    return std::clamp(windowHeight - 160, 380, 960);
}

} // namespace quorvel
