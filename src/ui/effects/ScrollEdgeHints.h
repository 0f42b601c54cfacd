#pragma once

#include "ui/effects/EdgeFade.h"

#include <QColor>
#include <QObject>
#include <QPointer>

#include <chrono>
#include <optional>

class QAbstractScrollArea;

namespace quorvel::ui {

// Fading hints at the top and bottom of a vertically scrolling panel, shown where there is more
// to scroll to. It follows the area's scroll position and extent and touches its widgets only
// when one of the three facts changes.
class ScrollEdgeHints final : public QObject
{
    Q_OBJECT

public:
    struct Spec
    {
        qreal hintHeight = 16;
        QColor color; // invalid: the area's window colour
        std::chrono::milliseconds duration{140};
    };

    struct State
    {
        bool scrollable = false;
        bool top = false;
        bool bottom = false;

        friend bool operator==(const State &, const State &) = default;
    };

    // Less than this much room to scroll counts as none.
    static constexpr qreal threshold = 0.75;

    // The rule: without a scroll position (no area) nothing is hinted.
    [[nodiscard]] static State evaluate(std::optional<qreal> maxExtent, qreal offset);

    ScrollEdgeHints(QAbstractScrollArea *area, Spec spec, QObject *parent = nullptr);

    // Follows another scroll area from now on.
    void setScrollArea(QAbstractScrollArea *area);

    [[nodiscard]] State state() const { return m_state; }
    [[nodiscard]] EdgeFade *topFade() const { return m_topFade; }
    [[nodiscard]] EdgeFade *bottomFade() const { return m_bottomFade; }

Q_SIGNALS:
    void stateChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void attach(QAbstractScrollArea *area);
    void detach();
    void sync();
    void placeFades();

    Spec m_spec;
    QPointer<QAbstractScrollArea> m_area;
    QPointer<EdgeFade> m_topFade;
    QPointer<EdgeFade> m_bottomFade;
    State m_state;
};

} // namespace quorvel::ui
