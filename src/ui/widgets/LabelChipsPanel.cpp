/*
 * Shows tags as checkable chips in a scrolling flow, or a hint when there are none. The owner
 * supplies tags through setChoices and the selection through setSelectedIds, in either order,
 * since both end in recolorChips. A click emits selectionToggled and leaves m_selected alone; the
 * owner is expected to answer with setSelectedIds, which brings check mark and colours up to date.
 * Chips and m_choices are matched by position, so the flow must hold exactly one chip per choice,
 * in the same order.
 */
#include "ui/widgets/LabelChipsPanel.h"

#include "core/theme/TagColors.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/LabelChip.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr qreal unselectedOpacity = 0.85;
constexpr char idProperty[] = "tagId";
constexpr int chipSpacing = 6;
// Long names end in an ellipsis inside a narrow column.
constexpr int maximumChipTextWidth = 180;

} // namespace

// Members are initialised in the order the header declares them: m_stack must come before the hint
// and the scroll area that take it as parent, and m_chipHost before the flow layout installed on
// it. m_chipHost starts without a parent and is handed to the scroll area by setWidget below.
LabelChipsPanel::LabelChipsPanel(const QString &namePrefix, QWidget *parent)
    : QWidget(parent), m_add(new TitleBarIconButton(MaterialIcons::add, QStringLiteral("Добавить тег"), this)),
      m_stack(new QStackedWidget(this)), m_emptyHint(new QLabel(QStringLiteral("Тегов пока нет."), m_stack)),
      m_scroll(new QScrollArea(m_stack)), m_chipHost(new QWidget),
      m_flow(new FlowLayout(m_chipHost, chipSpacing, chipSpacing))
{
    setObjectName(namePrefix + QStringLiteral("TagsPanel"));
    // Extra height of the column goes below, not into the gaps between the parts.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);

    auto *caption = new QHBoxLayout;
    auto *title = new QLabel(QStringLiteral("Теги"), this);
    title->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    caption->addWidget(title);
    caption->addStretch();
    m_add->setObjectName(namePrefix + QStringLiteral("AddTag"));
    m_add->setSide(captionHeight);
    m_add->setGlyphSize(18);
    caption->addWidget(m_add);
    layout->addLayout(caption);

    m_emptyHint->setObjectName(namePrefix + QStringLiteral("TagsEmpty"));
    m_emptyHint->setProperty("role", QStringLiteral("secondaryText"));
    m_emptyHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setObjectName(namePrefix + QStringLiteral("TagsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there takes the same width whether or not the chips overflow, so the
    // line breaks do not shift when it becomes needed.
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"
                                           "QScrollArea > QWidget > QWidget { background: transparent; }"
                                           "QScrollBar:vertical { width: 6px; }"));
    m_flow->setContentsMargins(0, 0, 6, 0);
    m_scroll->setWidget(m_chipHost);
    m_stack->addWidget(m_emptyHint);
    m_stack->addWidget(m_scroll);
    m_stack->setFixedHeight(areaHeight);
    layout->addWidget(m_stack);

    connect(m_add, &QAbstractButton::clicked, this, &LabelChipsPanel::addTagRequested);
    // Starts in the empty state, with the hint as the current page.
    setChoices({});
}

void LabelChipsPanel::setAreaHeight(int height)
{
    m_stack->setFixedHeight(height);
}

QList<LabelChip *> LabelChipsPanel::chips() const
{
    QList<LabelChip *> result;
    for (int i = 0; i < m_flow->count(); ++i) {
        if (auto *chip = qobject_cast<LabelChip *>(m_flow->itemAt(i)->widget())) {
            result.append(chip);
        }
    }
    return result;
}

// Finds the chip by the id stored as a property on it in setChoices; if an id occurs twice, the
// first chip wins, and an unknown id gives null.
LabelChip *LabelChipsPanel::chip(const QString &id) const
{
    for (LabelChip *each : chips()) {
        if (each->property(idProperty).toString() == id) {
            return each;
        }
    }
    return nullptr;
}

bool LabelChipsPanel::showsEmptyHint() const
{
    return m_stack->currentWidget() == m_emptyHint;
}

void LabelChipsPanel::setChoices(const QList<Choice> &choices)
{
    m_choices = choices;
    // The old chips are deleted here, so pointers obtained earlier from chips() or chip() must not
    // be used after this call.
    m_flow->clear();
    for (const Choice &choice : m_choices) {
        auto *chip = new LabelChip(choice.name, m_chipHost);
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setProperty(idProperty, choice.id);
        chip->setCheckable(true);
        chip->setBold(true);
        chip->setTextPixelSize(chipTextPixelSize);
        chip->setCornerRadius(8);
        chip->setPadding(QMargins(10, 5, 10, 5));
        chip->setMaximumTextWidth(maximumChipTextWidth);
        chip->setToolTip(choice.name);
        const QString id = choice.id;
        // The lambda keeps its own copy of the id, so it does not depend on the loop's reference
        // into m_choices, which a later call replaces.
        connect(chip, &QAbstractButton::toggled, this, [this, id](bool on) { Q_EMIT selectionToggled(id, on); });
        m_flow->addWidget(chip);
    }
    // The cast gives both branches a common type, as QLabel and QScrollArea pointers do not
    // convert to each other.
    m_stack->setCurrentWidget(m_choices.isEmpty() ? static_cast<QWidget *>(m_emptyHint) : m_scroll);
    // New chips start unchecked and without colours; this applies the selection already held in
    // m_selected.
    recolorChips();
}

void LabelChipsPanel::setSelectedIds(const QStringList &ids)
{
    // Ids without a matching chip are kept but have no effect until setChoices brings a tag with
    // that id.
    m_selected = ids;
    recolorChips();
}

void LabelChipsPanel::recolorChips()
{
    const QList<LabelChip *> shown = chips();
    for (qsizetype i = 0; i < shown.size() && i < m_choices.size(); ++i) {
        recolor(shown.at(i), m_choices.at(i));
    }
}

void LabelChipsPanel::recolor(LabelChip *chip, const Choice &choice) const
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    const bool selected = m_selected.contains(choice.id);
    {
        // setChecked emits toggled when the state changes. Unblocked, a selection set by the owner
        // would come back to it as selectionToggled, as if the user had clicked.
        const QSignalBlocker quiet(chip);
        chip->setChecked(selected);
    }
    QColor background = AppTheme::color(softenedTagColor(choice.colorValue, scheme, selected));
    if (!selected) {
        background.setAlphaF(float(unselectedOpacity));
    }
    // The label colour is worked out from the final background, alpha included, and the surface it
    // lies on, so it has to come after the opacity is set.
    const QColor label = AppTheme::color(tagLabelColor(background.rgba(), scheme.surface));
    chip->setColors({background, label, QColor()});
    // The check mark makes a selected chip wider, so a change of selection can move the chips
    // after it onto another line.
    chip->setGlyph(selected ? std::optional<char16_t>(MaterialIcons::check) : std::nullopt);
}

void LabelChipsPanel::changeEvent(QEvent *event)
{
    // A theme change restyles the window; the chips' colours follow the new surface.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        recolorChips();
    }
    QWidget::changeEvent(event);
}

void LabelChipsPanel::showEvent(QShowEvent *event)
{
    // Colours set while the panel was hidden may come from an earlier theme, so they are worked
    // out again before it is first painted.
    recolorChips();
    QWidget::showEvent(event);
}

} // namespace quorvel::ui
