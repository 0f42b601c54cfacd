#include "ui/widgets/OverlayScrollBar.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace quorvel::ui {

OverlayScrollBar::OverlayScrollBar(QAbstractScrollArea *area) : QScrollBar(Qt::Vertical, area), m_area(area)
{
    setObjectName(QStringLiteral("overlayScrollBar"));
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QScrollBar *inner = area->verticalScrollBar();
    // The area sets the page step after the range, without a signal: the bar follows once the
    // area is done.
    connect(inner, &QScrollBar::rangeChanged, this, &OverlayScrollBar::follow, Qt::QueuedConnection);
    connect(inner, &QScrollBar::valueChanged, this, [this](int value) {
        // The area may scroll into a range it has just grown to, before this bar has followed it; clamped to the
        // old range, the value would come back to the area and undo the scroll.
        if (value < minimum() || value > maximum()) {
            const QScrollBar *inner = m_area->verticalScrollBar();
            setRange(inner->minimum(), inner->maximum());
        }
        setValue(value);
    });
    connect(this, &QScrollBar::valueChanged, inner, &QScrollBar::setValue);
    area->installEventFilter(this);
    follow();
}

bool OverlayScrollBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_area && event->type() == QEvent::Resize) {
        QMetaObject::invokeMethod(this, &OverlayScrollBar::follow, Qt::QueuedConnection);
    }
    return QScrollBar::eventFilter(watched, event);
}

void OverlayScrollBar::follow()
{
    const QScrollBar *inner = m_area->verticalScrollBar();
    setRange(inner->minimum(), inner->maximum());
    setPageStep(inner->pageStep());
    setSingleStep(inner->singleStep());
    setValue(inner->value());
    setVisible(inner->maximum() > inner->minimum());
    place();
}

void OverlayScrollBar::place()
{
    const QRect viewport = m_area->viewport()->geometry();
    setGeometry(viewport.right() + 1 - barWidth, viewport.top(), barWidth, viewport.height());
    raise();
}

} // namespace quorvel::ui
