#pragma once

#include "ui/features/labels/presentation/color/ColorAreaControl.h"

namespace quorvel::ui {

// The hue bar under the colour area: a rainbow track with a round thumb. Pressing or dragging on
// it, or the arrow keys, report the hue under the thumb in degrees.
class HueSlider final : public ColorAreaControl
{
    Q_OBJECT

public:
    static constexpr int preferredHeight = 28;

    explicit HueSlider(QWidget *parent = nullptr);

    void setHue(qreal hue);
    [[nodiscard]] qreal hue() const { return m_hue; }
    [[nodiscard]] qreal thumbX(qreal hue) const;

    [[nodiscard]] QSize sizeHint() const override { return {200, preferredHeight}; }

Q_SIGNALS:
    void moved(qreal hue);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pickAt(const QPointF &position) override;
    void nudge(int dx, int dy) override;

private:
    [[nodiscard]] QRectF track() const;
    void moveTo(qreal hue);

    qreal m_hue = 0;
};

} // namespace quorvel::ui
