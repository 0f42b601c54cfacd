#pragma once

#include <QObject>
#include <QPointer>

namespace quorvel {

// The scroll-to-top button's state: whether it shows, the scroll position it would move, and the pending reset
// that hides it when the grid starts showing another list. The position is whatever object the grid scrolls with;
// it is held weakly, so a grid that goes away takes its position with it.
class ScrollTopState
{
public:
    static constexpr double phraseGridThreshold = 420;
    static constexpr double imageGridThreshold = 160;
    static constexpr int scrollToTopDurationMs = 280;

    static double thresholdFor(bool imageGrid) { return imageGrid ? imageGridThreshold : phraseGridThreshold; }

    bool showScrollToTop() const { return m_showScrollToTop; }
    bool resetScheduled() const { return m_resetScheduled; }
    QObject *lastScrollPosition() const { return m_lastScrollPosition; }

    void rememberScrollPosition(QObject *position) { m_lastScrollPosition = position; }

    // Shows the button past the threshold; returns whether that changed.
    bool updateVisibility(double offset, double threshold);

    // Marks a reset as pending; returns false when one already is, so that it is run once.
    bool scheduleReset();
    // Runs the pending reset: hides the button and forgets the position. Returns whether anything changed.
    bool runReset();

private:
    bool m_showScrollToTop = false;
    bool m_resetScheduled = false;
    QPointer<QObject> m_lastScrollPosition;
};

} // namespace quorvel
