/*
 * Tracks the scroll-to-top button and reports through each return value whether the call changed
 * anything.
 */
#include "core/features/home/ScrollTopState.h"

namespace quorvel {

bool ScrollTopState::updateVisibility(double offset, double threshold)
{
    const bool show = offset > threshold;
    if (show == m_showScrollToTop) {
        return false;
    }
    m_showScrollToTop = show;
    return true;
}

bool ScrollTopState::scheduleReset()
{
    if (m_resetScheduled) {
        return false;
    }
    m_resetScheduled = true;
    return true;
}

bool ScrollTopState::runReset()
{
    // Cleared before the early return, so that a reset with nothing to undo still lets the next
    // one be scheduled.
    m_resetScheduled = false;
    if (!m_showScrollToTop && !m_scrolledGrid) {
        return false;
    }
    m_showScrollToTop = false;
    m_scrolledGrid.reset();
    return true;
}

} // namespace quorvel
