#pragma once

#include "core/settings/ThemeMode.h"
#include "core/theme/ColorMath.h"

#include <QList>
#include <QWidget>

#include <array>

namespace quorvel::ui {

class AccentColorChip;
class SegmentedControl;

// The theme mode and the accent colour of both themes.
class ThemeAccentSection final : public QWidget
{
    Q_OBJECT

public:
    static constexpr std::array<Argb, 10> accentColors{0xFF1FB7A8, 0xFF5AA2FF, 0xFF8B7BFF, 0xFFFFA07A, 0xFFFFC85A,
                                                       0xFF7EDC9B, 0xFF6AD2F0, 0xFFB48BFF, 0xFFFF9EB5, 0xFF9FC3FF};
    static constexpr int chipSpacing = 10;

    explicit ThemeAccentSection(QWidget *parent = nullptr);

    // A stored colour outside the palette chooses no chip.
    void setValues(ThemeMode mode, Argb accent);

    [[nodiscard]] SegmentedControl *modeControl() const { return m_mode; }
    [[nodiscard]] const QList<AccentColorChip *> &chips() const { return m_chips; }

Q_SIGNALS:
    void themeModeChosen(quorvel::ThemeMode mode);
    void accentColorChosen(quorvel::Argb color);

private:
    SegmentedControl *m_mode;
    QList<AccentColorChip *> m_chips;
};

} // namespace quorvel::ui
