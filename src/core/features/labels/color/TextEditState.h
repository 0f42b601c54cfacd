#pragma once

#include <QString>

namespace quorvel {

// What a single-line text field shows: its text and a collapsed caret, counted in UTF-16 code units.
struct TextEditState
{
    QString text;
    int caret = 0;

    friend bool operator==(const TextEditState &, const TextEditState &) = default;
};

} // namespace quorvel
