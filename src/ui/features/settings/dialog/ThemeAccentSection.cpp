/*
 * Builds the mode control and the accent chips inside one framed section and turns their clicks
 * into signals that carry a mode or a colour. It stores neither value: the owner passes the
 * current ones to setValues(), which shows them on the controls.
 */
#include "ui/features/settings/dialog/ThemeAccentSection.h"

#include "ui/features/settings/dialog/AccentColorChip.h"
#include "ui/features/settings/dialog/SettingsOptionRow.h"
#include "ui/features/settings/dialog/SettingsSection.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/SegmentedControl.h"

#include <QVBoxLayout>
#include <algorithm>

namespace quorvel::ui {

namespace {

// The order of the segments.
constexpr std::array<ThemeMode, 3> modes{ThemeMode::system, ThemeMode::light, ThemeMode::dark};

} // namespace

ThemeAccentSection::ThemeAccentSection(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("themeAccentSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *frame = new SettingsSection(this);
    layout->addWidget(frame);

    // The labels must stay in the order of the modes array, because both directions convert by
    // index.
    m_mode = new SegmentedControl({QStringLiteral("Система"), QStringLiteral("Светлая"), QStringLiteral("Тёмная")},
                                  QStringLiteral("themeModeControl"));
    frame->addRow(new SettingsOptionRow(QStringLiteral("Режим"), m_mode, frame));
    connect(m_mode, &SegmentedControl::segmentClicked, this,
            [this](int index) { Q_EMIT themeModeChosen(modes.at(index)); });

    // Created without a parent; the option row below adopts it.
    auto *palette = new QWidget;
    palette->setObjectName(QStringLiteral("accentPalette"));
    auto *flow = new FlowLayout(palette, chipSpacing, chipSpacing);
    flow->setContentsMargins(0, 0, 0, 0);
    for (const Argb color : accentColors) {
        auto *chip = new AccentColorChip(color, palette);
        // The name ends in the colour as hexadecimal, for example accentChip_ff1fb7a8.
        chip->setObjectName(QStringLiteral("accentChip_") + QString::number(color, 16));
        flow->addWidget(chip);
        m_chips.append(chip);
        connect(chip, &QAbstractButton::clicked, this, [this, color] { Q_EMIT accentColorChosen(color); });
    }
    frame->addRow(new SettingsOptionRow(QStringLiteral("Акцентный цвет"), palette, frame));
}

void ThemeAccentSection::setValues(ThemeMode mode, Argb accent)
{
    // The light mode is found at offset 1 and so selects segment 1; a mode missing from the array
    // would give 3, one past the last segment.
    m_mode->setSelected(int(std::find(modes.begin(), modes.end(), mode) - modes.begin()));
    for (AccentColorChip *chip : std::as_const(m_chips)) {
        // Chips that do not match are set too, which clears the earlier choice. The comparison
        // includes the alpha byte.
        chip->setSelected(chip->color() == accent);
    }
}

} // namespace quorvel::ui
