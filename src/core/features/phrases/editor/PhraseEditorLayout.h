#pragma once

namespace quorvel {

// The phrase editor's size rules, in logical pixels, from the size of the window it opens in.
class PhraseEditorLayout
{
public:
    PhraseEditorLayout() = delete;

    static constexpr int tagsColumnWidth = 240;
    static constexpr int sideBySideMinimumWidth = 720;
    static constexpr int newPhraseTextHeight = 210;
    static constexpr int storedPhraseTextHeight = 300;

    // The window width minus 100, kept within 360..880.
    [[nodiscard]] static int dialogWidth(int windowWidth);
    // Text and tags stand side by side from a dialog width of 720; below it they are stacked.
    [[nodiscard]] static bool isStacked(int dialogWidth) { return dialogWidth < sideBySideMinimumWidth; }
    // The scrolling body of a stored phrase: the window height minus 160, kept within 380..960.
    [[nodiscard]] static int editBodyHeight(int windowHeight);
};

} // namespace quorvel
