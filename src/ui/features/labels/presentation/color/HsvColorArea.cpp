/*
 * Joins a saturation and value plane and a hue slider into one colour picker. The three HSV
 * members are the truth, and the RGB colour is computed from them on demand. A move in either
 * control updates its members, passes all three to both controls through showHsv and emits
 * colorPicked; setColor takes the same way without the signal.
 */
#include "ui/features/labels/presentation/color/HsvColorArea.h"

#include "core/theme/ColorCodec.h"
#include "ui/features/labels/presentation/color/ColorAreaPainting.h"
#include "ui/features/labels/presentation/color/HueSlider.h"
#include "ui/features/labels/presentation/color/SaturationValuePlane.h"

#include <QColor>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int sliderGap = 12;

} // namespace

HsvColorArea::HsvColorArea(Argb color, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("hsvColorArea"));
    setFixedWidth(spaceWidth);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(sliderGap);
    m_plane = new SaturationValuePlane(this);
    m_plane->setObjectName(QStringLiteral("saturationValuePlane"));
    m_plane->setFixedHeight(planeHeight);
    layout->addWidget(m_plane);
    m_hueSlider = new HueSlider(this);
    m_hueSlider->setObjectName(QStringLiteral("hueSlider"));
    layout->addWidget(m_hueSlider);

    connect(m_plane, &SaturationValuePlane::moved, this, [this](qreal saturation, qreal value) {
        m_saturation = saturation;
        m_value = value;
        showHsv();
        Q_EMIT colorPicked(this->color());
    });
    connect(m_hueSlider, &HueSlider::moved, this, [this](qreal hue) {
        m_hue = hue;
        showHsv();
        Q_EMIT colorPicked(this->color());
    });
    // Needs both controls, as showHsv writes to them. Black returns early, but the zero defaults
    // here and in the controls already stand for it.
    setColor(color);
}

void HsvColorArea::setColor(Argb color)
{
    const Argb opaque = opaqueColor(color);
    // Many HSV triples round to one RGB colour. Returning here keeps the exact thumb positions
    // when the colour just picked comes back from the owner.
    if (opaque == this->color()) {
        return;
    }
    const QColor rgb = QColor::fromRgb(opaque);
    // Grey has no hue and black no saturation: the thumbs keep what they had there.
    if (rgb.hsvHueF() >= 0) {
        // QColor gives the hue as a fraction of the circle, while the controls work in degrees.
        m_hue = rgb.hsvHueF() * ColorAreaPainting::fullTurn;
    }
    if (rgb.valueF() > 0) {
        m_saturation = rgb.hsvSaturationF();
    }
    m_value = rgb.valueF();
    showHsv();
}

Argb HsvColorArea::color() const
{
    return opaqueColor(QColor::fromHsvF(float(ColorAreaPainting::hueFraction(m_hue)), float(m_saturation),
                                        float(m_value))
                           .rgb());
}

void HsvColorArea::showHsv()
{
    m_plane->setHue(m_hue);
    m_plane->setSaturationValue(m_saturation, m_value);
    m_hueSlider->setHue(m_hue);
}

} // namespace quorvel::ui
