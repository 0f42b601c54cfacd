#include "core/features/home/CardSizes.h"

#include <cmath>

namespace quorvel {

namespace {

int exactIndex(const std::array<double, 3> &values, double value)
{
    for (int i = 0; i < int(values.size()); ++i) {
        if (values[std::size_t(i)] == value) {
            return i;
        }
    }
    return -1;
}

// Infinity is "as large (or small) as it gets" rather than "equally far from all", which the distance rule alone
// would make of it; NaN names no size, so it falls back to the default.
int nearestIndex(const std::array<double, 3> &values, double value)
{
    if (std::isnan(value)) {
        return CardSizes::defaultIndex;
    }
    if (std::isinf(value)) {
        return value > 0 ? int(values.size()) - 1 : 0;
    }
    int best = 0;
    double bestDistance = std::abs(values[0] - value);
    for (int i = 1; i < int(values.size()); ++i) {
        const double distance = std::abs(values[std::size_t(i)] - value);
        // Strictly closer only, so that a tie keeps the smaller index.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

} // namespace

int CardSizes::resolveCardHeightIndex(double storedHeight)
{
    if (const int legacy = exactIndex(legacyHeights, storedHeight); legacy >= 0) {
        return legacy;
    }
    if (const int exact = exactIndex(heights, storedHeight); exact >= 0) {
        return exact;
    }
    return nearestIndex(heights, storedHeight);
}

int CardSizes::resolveCardTextScaleIndex(double storedScale)
{
    if (const int exact = exactIndex(textScales, storedScale); exact >= 0) {
        return exact;
    }
    return nearestIndex(textScales, storedScale);
}

} // namespace quorvel
