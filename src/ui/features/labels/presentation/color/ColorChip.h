#pragma once

#include "core/theme/ColorMath.h"

#include <QAbstractButton>

namespace quorvel::ui {

// A round chip of one colour, offered by the colour section. The chip of the chosen colour wears a
// strong border in the theme's on-surface colour, the others a thin outline.
class ColorChip final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int diameter = 28;

    explicit ColorChip(Argb color, QWidget *parent = nullptr);

    [[nodiscard]] Argb color() const { return m_color; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }
    // The border width the chip is painted with: 2 when selected, else 1.
    [[nodiscard]] int borderWidth() const { return m_selected ? 2 : 1; }

    [[nodiscard]] QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &pos) const override;

private:
    Argb m_color;
    bool m_selected = false;
};

} // namespace quorvel::ui
