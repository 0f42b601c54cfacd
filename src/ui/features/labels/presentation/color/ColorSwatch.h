#pragma once

#include "core/theme/ColorMath.h"

#include <QWidget>

namespace quorvel::ui {

// A small rounded rectangle showing the chosen colour beside the colour fields.
class ColorSwatch final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize size{36, 24};

    explicit ColorSwatch(Argb color, QWidget *parent = nullptr);

    void setColor(Argb color);
    [[nodiscard]] Argb color() const { return m_color; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Argb m_color;
};

} // namespace quorvel::ui
