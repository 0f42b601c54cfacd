#pragma once

#include "core/features/home/FilterChipRow.h"

#include <QWidget>

namespace quorvel::ui {

class FlowLayout;
class LabelChip;

// The chips above a grid: "all", "without label" and one per label, wrapping onto further lines. Each grows a little
// under the pointer. The row only shows the selection; a click is reported and the owner changes the selection.
class HomeChipRow final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chipSpacing = 8;

    explicit HomeChipRow(QWidget *parent = nullptr);

    // Makes new chips only when the chips themselves changed; another selection only recolours them.
    void setChips(const QList<FilterChip> &chips);
    // How far the chips themselves stay from the row's edges; the room of their hover effect may reach into it.
    void setChipMargins(const QMargins &margins);
    [[nodiscard]] const QList<FilterChip> &chips() const { return m_chips; }
    [[nodiscard]] QList<LabelChip *> chipWidgets() const;

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

Q_SIGNALS:
    void chipClicked(const FilterChip &chip);
    // A chip took the keyboard focus; a scrolling owner brings it into view.
    void chipFocused(quorvel::ui::LabelChip *chip);

protected:
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void rebuild();
    void applyColors();
    void fitHoverRoom();

    QList<FilterChip> m_chips;
    QMargins m_chipMargins;
    FlowLayout *m_flow;
};

} // namespace quorvel::ui
