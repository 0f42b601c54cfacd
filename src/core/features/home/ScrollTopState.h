#pragma once

#include "core/settings/HomeViewMode.h"

#include <optional>

namespace quorvel {

// The scroll-to-top button's state: whether it shows, which grid it would move, and the pending reset that hides
// it when the grid starts showing another list. Only the grid's kind is kept: the screen that owns the grids
// finds the one to scroll from it.
class ScrollTopState
{
public:
    static constexpr double phraseGridThreshold = 420;
    static constexpr double imageGridThreshold = 160;
    static constexpr int scrollToTopDurationMs = 280;

    static double thresholdFor(bool imageGrid) { return imageGrid ? imageGridThreshold : phraseGridThreshold; }

    bool showScrollToTop() const { return m_showScrollToTop; }
    bool resetScheduled() const { return m_resetScheduled; }
    // The grid scrolled last; none before the first scroll and after a reset.
    std::optional<HomeViewMode> scrolledGrid() const { return m_scrolledGrid; }

    void rememberScrolledGrid(HomeViewMode grid) { m_scrolledGrid = grid; }

    // Shows the button past the threshold; returns whether that changed.
    bool updateVisibility(double offset, double threshold);

    // Marks a reset as pending; returns false when one already is, so that it is run once.
    bool scheduleReset();
    // Runs the pending reset: hides the button and forgets the grid. Returns whether anything changed.
    bool runReset();

private:
    bool m_showScrollToTop = false;
    bool m_resetScheduled = false;
    std::optional<HomeViewMode> m_scrolledGrid;
};

} // namespace quorvel
