#include "ui/effects/ScrollEdgeHints.h"

#include "ui/effects/EdgeFade.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>

namespace quorvel::ui {

ScrollEdgeHints::State ScrollEdgeHints::evaluate(std::optional<qreal> maxExtent, qreal offset)
{
    if (!maxExtent) {
        return {};
    }
    const bool scrollable = *maxExtent > threshold;
    return {scrollable, scrollable && offset > threshold, scrollable && *maxExtent - offset > threshold};
}

ScrollEdgeHints::ScrollEdgeHints(QAbstractScrollArea *area, Spec spec, QObject *parent)
    : QObject(parent != nullptr ? parent : area), m_spec(std::move(spec))
{
    attach(area);
}

void ScrollEdgeHints::setScrollArea(QAbstractScrollArea *area)
{
    if (area == m_area) {
        return;
    }
    detach();
    attach(area);
}

void ScrollEdgeHints::attach(QAbstractScrollArea *area)
{
    m_area = area;
    // New fades start hidden, which is what the empty state says.
    m_state = {};
    if (area == nullptr) {
        sync();
        return;
    }
    const QColor color = m_spec.color;
    // Children of the area rather than of its viewport, which would scroll them along.
    m_topFade = new EdgeFade(EdgeFade::Edge::top, color, m_spec.duration, area);
    m_bottomFade = new EdgeFade(EdgeFade::Edge::bottom, color, m_spec.duration, area);
    area->viewport()->installEventFilter(this);
    QScrollBar *bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &ScrollEdgeHints::sync);
    connect(bar, &QScrollBar::rangeChanged, this, &ScrollEdgeHints::sync);
    placeFades();
    // The extent is known once the area has been laid out.
    QTimer::singleShot(0, this, &ScrollEdgeHints::sync);
}

void ScrollEdgeHints::detach()
{
    if (m_area != nullptr) {
        m_area->viewport()->removeEventFilter(this);
        disconnect(m_area->verticalScrollBar(), nullptr, this, nullptr);
    }
    delete m_topFade;
    delete m_bottomFade;
    m_area = nullptr;
}

bool ScrollEdgeHints::eventFilter(QObject *watched, QEvent *event)
{
    // The event type first: the viewport also reports events while its area is being destroyed, when
    // the area may no longer be touched as a scroll area.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move) && m_area != nullptr &&
        watched == m_area->viewport()) {
        placeFades();
        sync();
    }
    return QObject::eventFilter(watched, event);
}

void ScrollEdgeHints::placeFades()
{
    if (m_area == nullptr || m_topFade == nullptr || m_bottomFade == nullptr) {
        return;
    }
    const QRect viewport = m_area->viewport()->geometry();
    const int height = qRound(m_spec.hintHeight);
    m_topFade->setGeometry(viewport.left(), viewport.top(), viewport.width(), height);
    m_bottomFade->setGeometry(viewport.left(), viewport.bottom() + 1 - height, viewport.width(), height);
    m_topFade->raise();
    m_bottomFade->raise();
}

void ScrollEdgeHints::sync()
{
    std::optional<qreal> maxExtent;
    qreal offset = 0;
    if (m_area != nullptr) {
        const QScrollBar *bar = m_area->verticalScrollBar();
        maxExtent = qreal(bar->maximum() - bar->minimum());
        offset = qreal(bar->value() - bar->minimum());
    }
    const State state = evaluate(maxExtent, offset);
    if (state == m_state) {
        return;
    }
    m_state = state;
    if (m_topFade != nullptr && m_bottomFade != nullptr) {
        m_topFade->setVisible(state.scrollable);
        m_bottomFade->setVisible(state.scrollable);
        m_topFade->setShown(state.top);
        m_bottomFade->setShown(state.bottom);
    }
    Q_EMIT stateChanged();
}

} // namespace quorvel::ui
