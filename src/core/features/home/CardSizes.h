#pragma once

#include <array>

namespace quorvel {

// The three sizes a phrase card can take. Settings written by older versions hold other heights (184, 204, 228);
// they keep meaning the size they meant then, and any other stored number shows as the nearest of the three.
class CardSizes
{
public:
    static constexpr std::array<double, 3> heights{150.0, 190.0, 230.0};
    static constexpr std::array<double, 3> legacyHeights{184.0, 204.0, 228.0};
    static constexpr std::array<double, 3> textScales{0.84, 0.98, 1.16};
    // The size used when the stored number is not a number at all.
    static constexpr int defaultIndex = 1;

    // The index of a stored height that equals an older height exactly, else one that equals a height exactly,
    // else the nearest height; a tie goes to the smaller size.
    static int resolveCardHeightIndex(double storedHeight);
    // The index of the exact or, failing that, the nearest text scale; a tie goes to the smaller scale.
    static int resolveCardTextScaleIndex(double storedScale);

    static double resolveCardHeight(double storedHeight) { return heights[resolveCardHeightIndex(storedHeight)]; }
    static double resolveCardTextScale(double storedScale)
    {
        return textScales[resolveCardTextScaleIndex(storedScale)];
    }
};

} // namespace quorvel
