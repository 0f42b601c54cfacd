#pragma once

#include "core/theme/ColorMath.h"

#include <QString>

namespace quorvel {

// The rules of a phrase's card that need no widgets: the colour of its usage badge, the text of the copy notice,
// how many lines of the phrase fit, and when the card packs its parts tighter.
class PhraseCardRules
{
public:
    PhraseCardRules() = delete;

    // How often a phrase is used compared with the others: green for the least used (and the unused), through
    // yellow, to red for the most used.
    [[nodiscard]] static Argb usageColor(qint64 count, qint64 minPositiveCount, qint64 maxCount);

    // The longest preview the copy notice shows, in UTF-16 code units, ellipsis included.
    static constexpr qsizetype previewLimit = 64;
    // The start of the copied text on one line: white-space runs become one space, a long text ends in "…".
    [[nodiscard]] static QString copyPreview(const QString &text);
    // The notice shown after a copy; a text of nothing but white space shows no preview.
    [[nodiscard]] static QString copySnackMessage(const QString &text);
    [[nodiscard]] static QString copySnackWithPreview(const QString &preview);
    [[nodiscard]] static QString copyFailedMessage();

    // Below this text-column height the card packs its lines tighter.
    static constexpr double compactTextHeight = 156;
    static constexpr double compactLineHeight = 1.35;
    // Used when the text style gives no line height of its own.
    static constexpr double defaultLineHeight = 1.3;
    static constexpr double defaultFontSize = 16;
    static constexpr int minTextLines = 2;
    static constexpr int maxTextLines = 8;

    struct TextLayout
    {
        bool compact = false;
        double fontSize = defaultFontSize;
        // A multiple of the font size.
        double lineHeight = defaultLineHeight;
        int maxLines = minTextLines;
    };
    // How the phrase's text is set in a text column `height` pixels high. fontSize and lineHeight are the text
    // style's own; 0 means the style gives none.
    [[nodiscard]] static TextLayout textLayout(double height, double styleFontSize, double styleLineHeight,
                                               double textScale, qsizetype tagCount);

    // The action column at the card's right edge.
    static constexpr double actionColumnWidth = 44;
    static constexpr double actionColumnGap = 8;
    static constexpr double compactActionHeight = 138;
    static constexpr double regularButtonSide = 36;

    struct ActionColumn
    {
        bool compact = false;
        double iconSize = 19;
        double buttonSide = regularButtonSide;
        double buttonGap = 3;
        // The flame and the count of the usage badge.
        double badgeIconSize = 16;
        double badgeFontSize = 12;
    };
    [[nodiscard]] static ActionColumn actionColumn(double height);

    // The copy and edit buttons' colour.
    [[nodiscard]] static Argb actionColor(bool dark) { return dark ? 0xFF7AA2FF : 0xFF2563EB; }
    // How far a hovered card's background moves towards the primary container colour.
    [[nodiscard]] static double hoverTint(bool dark) { return dark ? 0.10 : 0.06; }
    [[nodiscard]] static double imageHoverTint(bool dark) { return dark ? 0.08 : 0.05; }

    static constexpr int maxCardTags = 3;
};

} // namespace quorvel
