#pragma once

#include <QWidget>

#include <array>

namespace quorvel::ui {

class SegmentedControl;

// The size of the phrase cards: height, text scale and spacing, each one of three.
class CardsSettingsSection final : public QWidget
{
    Q_OBJECT

public:
    // The spacing factors the dialog writes; the main screen uses whatever number is stored.
    static constexpr std::array<double, 3> densities{0.82, 1.0, 1.18};

    explicit CardsSettingsSection(QWidget *parent = nullptr);

    // Shows the stored values, each mapped to its segment.
    void setValues(double cardHeight, double cardTextScale, double density);

    // The segment a stored spacing factor shows as: up to 0.91 compact, up to 1.09 normal, else roomy.
    [[nodiscard]] static int densityIndex(double density);

    [[nodiscard]] SegmentedControl *heightControl() const { return m_height; }
    [[nodiscard]] SegmentedControl *textScaleControl() const { return m_textScale; }
    [[nodiscard]] SegmentedControl *densityControl() const { return m_density; }

Q_SIGNALS:
    void cardHeightChosen(double height);
    void cardTextScaleChosen(double scale);
    void densityChosen(double density);

private:
    SegmentedControl *m_height;
    SegmentedControl *m_textScale;
    SegmentedControl *m_density;
};

} // namespace quorvel::ui
