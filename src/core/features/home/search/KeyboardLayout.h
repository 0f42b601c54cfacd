#pragma once

#include <QString>
#include <QStringView>

namespace quorvel {

// What the same keys type in the other of the two layouts a Russian keyboard carries (ЙЦУКЕН and QWERTY): "ghbdtn"
// becomes "привет" and "руддщ" becomes "hello". Letters and the punctuation keys that carry Russian letters ("[",
// "]", ";", "'", ",", ".", "`" and their shifted "{", "}", ":", '"', "<", ">", "~") swap in both directions, a
// capital like Shift and the key; every other character (digits, spaces, other punctuation) stays as it is.
QString switchKeyboardLayout(QStringView text);

// The second form a search tries when it ignores the keyboard layout: the text as typed, switched to the other
// layout and normalised. It has to start from the raw text, since normalisation drops the punctuation keys that
// carry letters. Empty when it would add nothing: the typed query normalises to nothing (it matches everything
// already), or the switched text normalises to nothing or to the typed query itself.
QString otherLayoutSearchQuery(QStringView rawText);

} // namespace quorvel
