#pragma once

#include <QString>

namespace quorvel {

// What the phrase editor shows and accepts about the text being written.
class PhraseTextRules
{
public:
    PhraseTextRules() = delete;

    // The text as it is saved: without leading and trailing white space.
    [[nodiscard]] static QString savedText(const QString &text) { return text.trimmed(); }
    // Saving needs something besides white space.
    [[nodiscard]] static bool canSave(const QString &text) { return !savedText(text).isEmpty(); }

    // Lengths count UTF-16 units of the text as typed, untrimmed; the second leaves out every
    // white-space character, line breaks included.
    [[nodiscard]] static int totalLength(const QString &text) { return int(text.size()); }
    [[nodiscard]] static int lengthWithoutWhitespace(const QString &text);
    // The "Длина" line of the editor.
    [[nodiscard]] static QString lengthText(const QString &text);
};

} // namespace quorvel
