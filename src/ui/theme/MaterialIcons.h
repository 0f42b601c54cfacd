/*
 * Names the icon glyphs and offers them as a font, as painting on an existing painter or as a
 * QIcon. The code points lie in Unicode's private use area, where they have no standard meaning,
 * so they show the intended picture only in the icon font.
 */
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QRectF>

class QPainter;

namespace quorvel::ui {

// Glyphs of the bundled Material icon font, drawn in any colour and size.
class MaterialIcons
{
public:
    MaterialIcons() = delete;

    // Each constant must fit one UTF-16 unit, because paint builds its text from a single QChar; a
    // code point above 0xFFFF would need another type here and there.
    static constexpr char16_t add = 0xE145;
    static constexpr char16_t arrowUpward = 0xE5D8;
    static constexpr char16_t barChart = 0xE26B;
    static constexpr char16_t brokenImage = 0xE3AD;
    static constexpr char16_t chatBubbleOutline = 0xE0CB;
    static constexpr char16_t check = 0xE5CA;
    static constexpr char16_t close = 0xE5CD;
    static constexpr char16_t contentCopy = 0xE14D;
    static constexpr char16_t contentPaste = 0xE14F;
    static constexpr char16_t cropSquare = 0xE3C6;
    // Carries a suffix because delete is a C++ keyword.
    static constexpr char16_t deleteIcon = 0xE872;
    static constexpr char16_t edit = 0xE3C9;
    static constexpr char16_t emojiEmotions = 0xEA22;
    static constexpr char16_t error = 0xE000;
    static constexpr char16_t expandMore = 0xE5CF;
    static constexpr char16_t filterNone = 0xE3E0;
    static constexpr char16_t folderOpen = 0xE2C8;
    static constexpr char16_t history = 0xE889;
    static constexpr char16_t image = 0xE3F4;
    static constexpr char16_t info = 0xE88E;
    static constexpr char16_t label = 0xE892;
    static constexpr char16_t lock = 0xE897;
    static constexpr char16_t minimize = 0xE931;
    static constexpr char16_t moreVert = 0xE5D4;
    static constexpr char16_t openInNew = 0xE89E;
    static constexpr char16_t palette = 0xE40A;
    static constexpr char16_t photo = 0xE410;
    static constexpr char16_t refresh = 0xE5D5;
    static constexpr char16_t restartAlt = 0xF053;
    static constexpr char16_t search = 0xE8B6;
    static constexpr char16_t settings = 0xE8B8;
    static constexpr char16_t systemUpdate = 0xE62A;
    static constexpr char16_t update = 0xE923;
    static constexpr char16_t warning = 0xE002;

    // Must equal the family name that the font file registers, or Qt substitutes another font.
    static const QString &family();
    // Sizes below 1 are raised to 1, since QFont accepts only positive pixel sizes; an empty
    // rectangle passed to paint relies on this.
    [[nodiscard]] static QFont font(int pixelSize);
    // The glyph centred in `rect`, as large as the smaller side.
    static void paint(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color);
    // An icon that stays sharp at every size; its disabled mode is drawn at 38 % opacity.
    [[nodiscard]] static QIcon icon(char16_t glyph, const QColor &color);
};

} // namespace quorvel::ui
