#pragma once

#include <QString>

namespace quorvel {

// A text box's content as plain data: the text with its selection. A negative selection start
// means the box has no caret at all; a negative end means the caret sits at the start.
struct EditedText
{
    QString text;
    int selectionStart = -1;
    int selectionEnd = -1;

    friend bool operator==(const EditedText &, const EditedText &) = default;
};

// Puts `emoji` where the user is typing: over the selection, at the caret, or at the end when
// there is no caret. The result has a collapsed caret right after the emoji.
[[nodiscard]] EditedText insertEmoji(const EditedText &value, const QString &emoji);

} // namespace quorvel
