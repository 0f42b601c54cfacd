#pragma once

#include "core/features/home/FilterChipRow.h"

#include <QScrollArea>

namespace quorvel::ui {

class HomeChipRow;

// The chip row in a frame of bounded height: with many labels the row alone would push the grid off the screen. Up to
// the limit the frame is exactly as tall as the chips; beyond it the wheel and a bar over the right edge scroll them,
// and a chip that takes the keyboard focus is scrolled into view.
class HomeChipArea final : public QScrollArea
{
    Q_OBJECT

public:
    explicit HomeChipArea(QWidget *parent = nullptr);

    [[nodiscard]] HomeChipRow *row() const { return m_row; }
    void setChips(const QList<FilterChip> &chips);
    // The tallest the frame gets.
    void setHeightLimit(int height);
    [[nodiscard]] int heightLimit() const { return maximumHeight(); }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

private:
    HomeChipRow *m_row;
};

} // namespace quorvel::ui
