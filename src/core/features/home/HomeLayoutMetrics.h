#pragma once

#include <QtGlobal>

namespace quorvel {

// How many tiles a grid row holds and how large each tile is.
struct GridColumns
{
    int count = 1;
    double tileWidth = 0;
    double tileHeight = 0;
};

// The layout numbers of the main screen's grids for one density: margins and spacings scale with it, and the
// column rules of both grids follow from them and the width the grid receives.
class HomeLayoutMetrics
{
public:
    static constexpr double phraseColumnWidth = 360;
    static constexpr double phraseMinTileWidth = 240;
    static constexpr int phraseMaxColumns = 4;
    static constexpr double imageColumnWidth = 220;
    static constexpr double imageMinTileWidth = 210;
    static constexpr int imageMaxColumns = 12;
    // The strip below an image tile's picture that holds its title.
    static constexpr double imageTitleStripHeight = 60;

    // A density that is not a positive number lays out as 1.
    explicit HomeLayoutMetrics(double density);

    double density() const { return m_density; }
    // Between a phrase card's edge and its content, on every side.
    double cardPadding() const { return 14 * m_density; }
    // Left, top and right margin of a grid.
    double gridMargin() const { return 16 * m_density; }
    // Between tiles, in both directions.
    double spacing() const { return 12 * m_density; }
    // Keeps the last row clear of the floating buttons.
    double gridBottomMargin(double bottomSystemInset) const
    {
        return 16 * m_density + 88 * m_density + bottomSystemInset;
    }

    // columnsSetting below 1 means automatic. Tiles are as high as the phrase card height.
    GridColumns phraseColumns(double width, qint64 columnsSetting, double cardHeight) const;
    // Image tiles are square pictures with the title strip below; the setting can only add columns.
    GridColumns imageColumns(double width, qint64 columnsSetting) const;

private:
    double tileWidth(double width, int count) const;

    double m_density;
};

} // namespace quorvel
