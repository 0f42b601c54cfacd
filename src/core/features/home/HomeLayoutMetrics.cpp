#include "core/features/home/HomeLayoutMetrics.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// A grid laid out before it has a size, or under an unbounded width, gets the narrowest layout instead of
// arithmetic on infinities.
double usableWidth(double width)
{
    return std::isfinite(width) && width > 0 ? width : 0;
}

// floor(value) as a column count, without overflowing the integer for huge widths.
qint64 floorCount(double value)
{
    return value >= 1e9 ? qint64(1e9) : qint64(std::floor(value));
}

} // namespace

HomeLayoutMetrics::HomeLayoutMetrics(double density) : m_density(std::isfinite(density) && density > 0 ? density : 1.0)
{
}

double HomeLayoutMetrics::tileWidth(double width, int count) const
{
    return std::max(0.0, (width - 2 * gridMargin() - (count - 1) * spacing()) / count);
}

GridColumns HomeLayoutMetrics::phraseColumns(double width, qint64 columnsSetting, double cardHeight) const
{
    const double w = usableWidth(width);
    const qint64 wanted = columnsSetting >= 1 ? columnsSetting : floorCount(w / phraseColumnWidth);
    const qint64 fitting = floorCount((w - 2 * gridMargin() + spacing()) / (phraseMinTileWidth + spacing()));
    const int count = int(std::clamp<qint64>(std::min(wanted, fitting), 1, phraseMaxColumns));
    return {count, tileWidth(w, count), cardHeight};
}

GridColumns HomeLayoutMetrics::imageColumns(double width, qint64 columnsSetting) const
{
    const double w = usableWidth(width);
    qint64 columns = std::max<qint64>(1, floorCount(w / imageColumnWidth));
    if (columnsSetting >= 1 && columnsSetting > columns) {
        columns = columnsSetting;
    }
    int count = int(std::min<qint64>(columns, imageMaxColumns));
    // Wide tiles are split further while each would stay wider than the minimum.
    while (count < imageMaxColumns) {
        const double free = w - 2 * gridMargin() - (count - 1) * spacing();
        if (free <= 0 || free / count <= imageMinTileWidth) {
            break;
        }
        ++count;
    }
    const double tile = tileWidth(w, count);
    return {count, tile, tile + imageTitleStripHeight};
}

} // namespace quorvel
