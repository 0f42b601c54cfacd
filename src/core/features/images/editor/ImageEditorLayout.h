#pragma once

#include <optional>

namespace quorvel {

// The image editor's size rules, in logical pixels. "Content" is the body of the dialog between
// its heading and its buttons.
class ImageEditorLayout
{
public:
    ImageEditorLayout() = delete;

    static constexpr int maximumDialogWidth = 940;
    static constexpr int sideBySideMinimumWidth = 720;
    // Side by side, the picture's column and the fields' column share the width 6 to 5.
    static constexpr int pictureColumnStretch = 6;
    static constexpr int fieldsColumnStretch = 5;

    // The window height times 0.86, kept within 360..820.
    [[nodiscard]] static int maximumDialogHeight(int windowHeight);
    // Below a content width of 720 the two columns are stacked.
    [[nodiscard]] static bool isStacked(int contentWidth) { return contentWidth < sideBySideMinimumWidth; }
    // Too low to show both columns whole: the content scrolls and the drop area gets a fixed height.
    [[nodiscard]] static bool isShort(int contentHeight, bool stacked);
    // The drop area's height; none when it fills its column (side by side and not short).
    [[nodiscard]] static std::optional<int> dropAreaHeight(int contentHeight, bool stacked);
};

} // namespace quorvel
