#pragma once

#include <QWidget>

namespace quorvel::ui {

// The square of the free colour area: saturation grows to the right, value upwards, for one hue.
// Pressing or dragging in it, or the arrow keys, report the saturation and value under the thumb.
class SaturationValuePlane final : public QWidget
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
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void moveTo(const QPointF &position);
    void moveBy(qreal saturationStep, qreal valueStep);

    qreal m_hue = 0;
    qreal m_saturation = 0;
    qreal m_value = 0;
};

} // namespace quorvel::ui
