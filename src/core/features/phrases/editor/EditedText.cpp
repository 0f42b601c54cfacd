/*
 * Replaces the selected range by joining the text before it, the emoji and the text after it.
 */
#include "core/features/phrases/editor/EditedText.h"

#include <algorithm>

namespace quorvel {

EditedText insertEmoji(const EditedText &value, const QString &emoji)
{
    const int length = int(value.text.size());
    const int start = value.selectionStart < 0 ? length : std::clamp(value.selectionStart, 0, length);
    const int end = value.selectionEnd < 0 ? start : std::clamp(value.selectionEnd, 0, length);
    // The selection may run backwards: "hello" with start 4 and end 1 gives from 1 and to 4, so
    // "ell" is replaced.
    const int from = std::min(start, end);
    const int to = std::max(start, end);

    EditedText result;
    result.text = value.text.left(from) + emoji + value.text.mid(to);
    result.selectionStart = from + int(emoji.size());
    result.selectionEnd = result.selectionStart;
    return result;
}

} // namespace quorvel
