#pragma once

#include "ui/features/labels/presentation/color/ColorAreaControl.h"

namespace quorvel::ui {

// The square of the free colour area: saturation grows to the right, value upwards, for one hue.
// Pressing or dragging in it, or the arrow keys, report the saturation and value under the thumb.
class SaturationValuePlane final : public ColorAreaControl
{
    Q_OBJECT

public:
    explicit SaturationValuePlane(QWidget *parent = nullptr);

    // Hue in degrees, 0 to 360.
    void setHue(qreal hue);
    // Both 0 to 1.
    void setSaturationValue(qreal saturation, qreal value);
    [[nodiscard]] qreal saturation() const { return m_saturation; }
    [[nodiscard]] qreal value() const { return m_value; }
    // Where the thumb of a saturation and value sits, in widget coordinates.
    [[nodiscard]] QPointF thumbPosition(qreal saturation, qreal value) const;

Q_SIGNALS:
    void moved(qreal saturation, qreal value);

protected:
    void paintEvent(QPaintEvent *event) override;
    void pickAt(const QPointF &position) override;
    void nudge(int dx, int dy) override;

private:
    void moveTo(qreal saturation, qreal value);

    qreal m_hue = 0;
    qreal m_saturation = 0;
    qreal m_value = 0;
};

} // namespace quorvel::ui
