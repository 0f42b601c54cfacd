#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <chrono>

namespace quorvel::ui {

// A strip at the top or bottom edge of a scrolling panel that hints at more content: a gradient
// from the hint colour at the edge to transparent inside. Fades in and out; never takes the
// pointer.
class EdgeFade final : public QWidget
{
    Q_OBJECT

public:
    enum class Edge { top, bottom };

    static constexpr qreal edgeOpacity = 0.95;

    // An invalid colour follows the window colour of the palette.
    EdgeFade(Edge edge, const QColor &color, std::chrono::milliseconds duration, QWidget *parent);

    void setShown(bool shown);
    [[nodiscard]] bool isShown() const { return m_shown; }
    [[nodiscard]] qreal opacity() const { return m_opacity; }
    void setColor(const QColor &color);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Edge m_edge;
    QColor m_color;
    QVariantAnimation m_animation;
    bool m_shown = false;
    qreal m_opacity = 0;
};

} // namespace quorvel::ui
