#pragma once

#include "core/theme/ColorMath.h"

#include <QWidget>

namespace quorvel::ui {

class HueSlider;
class SaturationValuePlane;

// The free colour area: a saturation and value square over a hue bar, painted by the program, with
// no alpha, labels or text input of its own. It keeps hue, saturation and value apart from the
// colour, so that the hue survives a trip through grey or black, and reports the colour of every
// position the user moves to.
class HsvColorArea final : public QWidget
{
    Q_OBJECT

public:
    // The square is 72 % of the 300 the area is laid out for, in a space 270 wide.
    static constexpr int spaceWidth = 270;
    static constexpr int planeHeight = 216;

    explicit HsvColorArea(Argb color, QWidget *parent = nullptr);

    // Shows `color` (made opaque) without reporting it.
    void setColor(Argb color);
    [[nodiscard]] Argb color() const;

    [[nodiscard]] SaturationValuePlane *plane() const { return m_plane; }
    [[nodiscard]] HueSlider *hueSlider() const { return m_hueSlider; }

Q_SIGNALS:
    void colorPicked(quint32 color);

private:
    void showHsv();

    SaturationValuePlane *m_plane;
    HueSlider *m_hueSlider;
    qreal m_hue = 0;
    qreal m_saturation = 0;
    qreal m_value = 0;
};

} // namespace quorvel::ui
