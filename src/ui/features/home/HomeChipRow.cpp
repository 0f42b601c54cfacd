/*
 * Shows a list of chips as child widgets in a flow layout and reports clicks and focus by signal.
 * A new list is compared with the held one and leads to nothing, to a recolouring or to a full
 * rebuild. Widgets and list entries are paired by position, so both must keep the same order and
 * length. Each rebuild colours the chips first and then derives the spacing and the outer margins
 * from the room their hover effects take.
 */
#include "ui/features/home/HomeChipRow.h"

#include "core/theme/TagColors.h"
#include "ui/theme/AppTheme.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/LabelChip.h"

#include <QEvent>

#include <algorithm>
#include <limits>

namespace quorvel::ui {

namespace {

// The same chip, perhaps selected otherwise or in another colour.
bool sameChip(const FilterChip &a, const FilterChip &b)
{
    // These are the fields that only rebuild() puts into a widget, so a difference in one of them
    // needs new widgets. Selection and colour are left out because applyColors() can update them
    // in place.
    return a.kind == b.kind && a.id == b.id && a.text == b.text && a.tooltip == b.tooltip;
}

bool sameLook(const FilterChip &a, const FilterChip &b)
{
    return a.selected == b.selected && a.colorValue == b.colorValue;
}

} // namespace

HomeChipRow::HomeChipRow(QWidget *parent) : QWidget(parent), m_flow(new FlowLayout(this, chipSpacing, chipSpacing))
{
    setObjectName(QStringLiteral("homeChipRow"));
    m_flow->setContentsMargins(0, 0, 0, 0);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void HomeChipRow::setChips(const QList<FilterChip> &chips)
{
    // The sizes are compared first because std::equal reads as many entries from m_chips as the
    // new list has; a longer new list would run past its end.
    const bool sameChips = chips.size() == m_chips.size() &&
                           std::equal(chips.begin(), chips.end(), m_chips.begin(), &sameChip);
    if (sameChips && std::equal(chips.begin(), chips.end(), m_chips.begin(), &sameLook)) {
        return;
    }
    // Stored before either path goes on, since applyColors() and rebuild() both read m_chips.
    m_chips = chips;
    if (sameChips) {
        // A new selection recolours the chips it has: the keyboard focus and the scroll position stay where they were.
        applyColors();
        return;
    }
    rebuild();
}

QList<LabelChip *> HomeChipRow::chipWidgets() const
{
    // Direct children come in the order they were made, which is the order of m_chips;
    // applyColors() relies on that to match them by index.
    return findChildren<LabelChip *>(QString(), Qt::FindDirectChildrenOnly);
}

int HomeChipRow::heightForWidth(int width) const
{
    // The layout measures inside the row's own margins.
    const QMargins margins = contentsMargins();
    // With margins of 10 at each side and 4 above and below, a width of 300 leaves 280 for the
    // flow; if that needs 60, the row answers 68.
    return m_flow->heightForWidth(width - margins.left() - margins.right()) + margins.top() + margins.bottom();
}

void HomeChipRow::rebuild()
{
    m_flow->clear();
    for (qsizetype index = 0; index < m_chips.size(); ++index) {
        const FilterChip &chip = m_chips.at(index);
        auto *widget = new LabelChip(chip.text, this);
        widget->setObjectName(chip.kind == FilterChip::Kind::all ? QStringLiteral("homeChipAll")
                              : chip.kind == FilterChip::Kind::unlabelled ? QStringLiteral("homeChipUnlabelled")
                                                                           : QStringLiteral("homeChipLabel"));
        widget->setToolTip(chip.tooltip);
        widget->setBold(chip.kind == FilterChip::Kind::label);
        widget->setCursor(Qt::PointingHandCursor);
        // The index is captured and not the chip: a recolouring keeps the widget but replaces
        // m_chips, and the click must report the entry with its present selection.
        connect(widget, &QAbstractButton::clicked, this, [this, index] { Q_EMIT chipClicked(m_chips.at(index)); });
        widget->installEventFilter(this);
        m_flow->addWidget(widget);
    }
    // Also gives each chip its hover effect, so it runs before fitHoverRoom() reads the hover
    // margins.
    applyColors();
    fitHoverRoom();
    updateGeometry();
}

void HomeChipRow::setChipMargins(const QMargins &margins)
{
    if (margins == m_chipMargins) {
        return;
    }
    m_chipMargins = margins;
    fitHoverRoom();
}

void HomeChipRow::fitHoverRoom()
{
    // Each chip keeps room for its hover lift and shadow. Neighbours may share that room, so the chips themselves are
    // as close as the spacing asks, but no chip's room may reach over another chip: the room takes the pointer, and
    // a press there would miss the chip under it.
    int sideRoom = std::numeric_limits<int>::max();
    int top = std::numeric_limits<int>::max();
    int bottom = std::numeric_limits<int>::max();
    QMargins largest;
    for (const LabelChip *chip : chipWidgets()) {
        const QMargins room = chip->hoverMargins();
        // The spacing is shared by all chips, so it follows the smallest room, while the outer
        // margins further down follow the largest.
        sideRoom = std::min({sideRoom, room.left(), room.right()});
        top = std::min(top, room.top());
        bottom = std::min(bottom, room.bottom());
        largest = QMargins(std::max(largest.left(), room.left()), std::max(largest.top(), room.top()),
                           std::max(largest.right(), room.right()), std::max(largest.bottom(), room.bottom()));
    }
    // Without chips the starting maximum is still there and would overflow when doubled below;
    // zero gives the plain spacing of 8.
    if (sideRoom == std::numeric_limits<int>::max()) {
        sideRoom = top = bottom = 0;
    }
    // A side room of 6 gives max(-6, 8 - 12) = -4: the rooms overlap by 4 and the chips stand 6 +
    // 6 - 4 = 8 apart. A side room of 10 gives max(-10, -12) = -10, so the chips stand 10 apart
    // and each room ends just at its neighbour's edge.
    m_flow->setSpacings(std::max(-sideRoom, chipSpacing - 2 * sideRoom),
                        std::max(-std::min(top, bottom), chipSpacing - top - bottom));
    // The hover room already keeps the chips off the edge, so only the rest is added: a wanted
    // margin of 16 with a room of 6 leaves 10. A room larger than the wanted margin leaves 0.
    setContentsMargins(std::max(0, m_chipMargins.left() - largest.left()),
                       std::max(0, m_chipMargins.top() - largest.top()),
                       std::max(0, m_chipMargins.right() - largest.right()),
                       std::max(0, m_chipMargins.bottom() - largest.bottom()));
    updateGeometry();
}

void HomeChipRow::applyColors()
{
    const AppTheme &theme = ThemeScope::of(this);
    const ColorScheme &scheme = theme.scheme;
    const Argb screen = theme.windowBackground.rgba();
    const QList<LabelChip *> widgets = chipWidgets();
    for (qsizetype i = 0; i < widgets.size() && i < m_chips.size(); ++i) {
        const FilterChip &chip = m_chips.at(i);
        LabelChip *widget = widgets.at(i);
        LabelChip::Colors colors;
        QColor shadow = AppTheme::color(scheme.shadow, 0.20);
        if (chip.kind == FilterChip::Kind::label) {
            QColor background = AppTheme::color(softenedTagColor(chip.colorValue, scheme, chip.selected));
            if (!chip.selected) {
                background.setAlphaF(0.85f);
            }
            colors.background = background;
            // Chosen after the alpha is set, and with the screen's colour, because an unselected
            // chip lets the screen show through and the text must be readable on the mix.
            colors.foreground = AppTheme::color(tagLabelColor(background.rgba(), screen));
            if (chip.selected) {
                colors.border = AppTheme::color(scheme.onSurface, 0.55);
                shadow = AppTheme::color(chip.colorValue, 0.35);
            }
        } else if (chip.selected) {
            colors.background = AppTheme::color(scheme.primaryContainer);
            colors.foreground = AppTheme::color(scheme.onPrimaryContainer);
            colors.border = AppTheme::color(scheme.primary, 0.6);
            shadow = AppTheme::color(scheme.primary, 0.35);
        } else {
            colors.background = AppTheme::color(scheme.surfaceContainerHighest);
            colors.foreground = AppTheme::color(scheme.onSurfaceVariant);
        }
        widget->setColors(colors);
        widget->setHoverEffect(HoverScale::chipSpec(shadow));
    }
}

bool HomeChipRow::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto *chip = qobject_cast<LabelChip *>(watched)) {
            Q_EMIT chipFocused(chip);
        }
    }
    // The focus event is only observed and goes on to the chip, which still handles it.
    return QWidget::eventFilter(watched, event);
}

void HomeChipRow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::StyleChange) {
        // The chip colours are computed from the theme and stored in the widgets, so they have to
        // be computed again when the palette or style changes.
        applyColors();
    }
}

} // namespace quorvel::ui
