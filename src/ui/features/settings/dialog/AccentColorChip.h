#pragma once

#include "core/theme/ColorMath.h"

#include <QAbstractButton>

namespace quorvel::ui {

// One of the accent colours on offer: a round chip; the chosen one wears a check mark and a thicker
// border.
class AccentColorChip final : public QAbstractButton
{
    Q_OBJECT

public:
    static constexpr int diameter = 28;

    explicit AccentColorChip(Argb color, QWidget *parent = nullptr);

    [[nodiscard]] Argb color() const { return m_color; }
    void setSelected(bool selected);
    [[nodiscard]] bool isSelected() const { return m_selected; }

    [[nodiscard]] QSize sizeHint() const override { return {diameter, diameter}; }

protected:
    void paintEvent(QPaintEvent *event) override;
    [[nodiscard]] bool hitButton(const QPoint &pos) const override;

private:
    Argb m_color;
    bool m_selected = false;
};

} // namespace quorvel::ui
