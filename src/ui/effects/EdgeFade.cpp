/*
 * Paints a gradient whose strength follows an animated opacity. setShown chooses where the
 * animation ends; each value it reports goes into m_opacity and asks for a repaint, and paintEvent
 * reads it back.
 */
#include "ui/effects/EdgeFade.h"

#include <QLinearGradient>
#include <QPainter>

namespace quorvel::ui {

EdgeFade::EdgeFade(Edge edge, const QColor &color, std::chrono::milliseconds duration, QWidget *parent)
    : QWidget(parent), m_edge(edge), m_color(color)
{
    setObjectName(edge == Edge::top ? QStringLiteral("topEdgeFade") : QStringLiteral("bottomEdgeFade"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    m_animation.setDuration(int(duration.count()));
    m_animation.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_opacity = value.toReal();
        update();
    });
}

void EdgeFade::setShown(bool shown)
{
    if (shown == m_shown) {
        return;
    }
    m_shown = shown;
    // Restarting from the current opacity keeps a reversal free of jumps: hidden at 0.4, the strip
    // fades from 0.4 to 0.
    m_animation.stop();
    m_animation.setStartValue(m_opacity);
    m_animation.setEndValue(shown ? 1.0 : 0.0);
    m_animation.start();
}

void EdgeFade::setColor(const QColor &color)
{
    m_color = color;
    update();
}

void EdgeFade::paintEvent(QPaintEvent *)
{
    if (m_opacity <= 0) {
        return;
    }
    const QColor base = m_color.isValid() ? m_color : palette().color(QPalette::Window);
    QColor edgeColor = base;
    // The colour's own alpha counts too: 0.5 becomes 0.475 at the edge.
    edgeColor.setAlphaF(float(base.alphaF() * edgeOpacity));
    QColor innerColor = base;
    innerColor.setAlphaF(0);
    const QRectF area(rect());
    // Stop 0 lies on the outer edge for both variants, so the stops below need no case of their
    // own.
    QLinearGradient gradient(m_edge == Edge::top ? area.topLeft() : area.bottomLeft(),
                             m_edge == Edge::top ? area.bottomLeft() : area.topLeft());
    gradient.setColorAt(0, edgeColor);
    gradient.setColorAt(1, innerColor);
    QPainter painter(this);
    painter.setOpacity(m_opacity);
    painter.fillRect(area, gradient);
}

} // namespace quorvel::ui
