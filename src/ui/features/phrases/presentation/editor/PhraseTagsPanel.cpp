#include "ui/features/phrases/presentation/editor/PhraseTagsPanel.h"

#include "core/features/phrases/editor/PhraseEditorState.h"
#include "core/theme/TagColors.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/titlebar/TitleBarIconButton.h"
#include "ui/widgets/FlowLayout.h"
#include "ui/widgets/LabelChip.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr qreal unselectedOpacity = 0.85;
constexpr char tagIdProperty[] = "tagId";
constexpr int chipSpacing = 6;
// Long names end in an ellipsis inside the narrow tags column.
constexpr int maximumChipTextWidth = 180;

} // namespace

PhraseTagsPanel::PhraseTagsPanel(PhraseEditorState *state, QWidget *parent)
    : QWidget(parent), m_state(state),
      m_add(new TitleBarIconButton(MaterialIcons::add, QStringLiteral("Добавить тег"), this)),
      m_stack(new QStackedWidget(this)), m_emptyHint(new QLabel(QStringLiteral("Тегов пока нет."), m_stack)),
      m_scroll(new QScrollArea(m_stack)), m_chipHost(new QWidget),
      m_flow(new FlowLayout(m_chipHost, chipSpacing, chipSpacing))
{
    setObjectName(QStringLiteral("phraseTagsPanel"));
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
    m_add->setObjectName(QStringLiteral("phraseAddTag"));
    m_add->setSide(captionHeight);
    m_add->setGlyphSize(18);
    caption->addWidget(m_add);
    layout->addLayout(caption);

    m_emptyHint->setObjectName(QStringLiteral("phraseTagsEmpty"));
    m_emptyHint->setProperty("role", QStringLiteral("secondaryText"));
    m_emptyHint->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scroll->setObjectName(QStringLiteral("phraseTagsScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setFocusPolicy(Qt::NoFocus);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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

    connect(m_add, &QAbstractButton::clicked, this, &PhraseTagsPanel::addTagRequested);
    connect(state, &PhraseEditorState::tagsChanged, this, &PhraseTagsPanel::rebuildChips);
    connect(state, &PhraseEditorState::selectionChanged, this, &PhraseTagsPanel::recolorChips);
    rebuildChips();
}

QList<LabelChip *> PhraseTagsPanel::chips() const
{
    QList<LabelChip *> result;
    for (int i = 0; i < m_flow->count(); ++i) {
        if (auto *chip = qobject_cast<LabelChip *>(m_flow->itemAt(i)->widget())) {
            result.append(chip);
        }
    }
    return result;
}

LabelChip *PhraseTagsPanel::chip(const QString &tagId) const
{
    for (LabelChip *each : chips()) {
        if (each->property(tagIdProperty).toString() == tagId) {
            return each;
        }
    }
    return nullptr;
}

bool PhraseTagsPanel::showsEmptyHint() const
{
    return m_stack->currentWidget() == m_emptyHint;
}

void PhraseTagsPanel::rebuildChips()
{
    m_flow->clear();
    for (const Tag &tag : m_state->tags()) {
        auto *chip = new LabelChip(tag.name(), m_chipHost);
        chip->setObjectName(QStringLiteral("tagChip"));
        chip->setProperty(tagIdProperty, tag.id());
        chip->setCheckable(true);
        chip->setBold(true);
        chip->setTextPixelSize(chipTextPixelSize);
        chip->setCornerRadius(8);
        chip->setPadding(QMargins(10, 5, 10, 5));
        chip->setMaximumTextWidth(maximumChipTextWidth);
        chip->setToolTip(tag.name());
        const QString id = tag.id();
        connect(chip, &QAbstractButton::toggled, this, [this, id](bool on) { m_state->setTagSelected(id, on); });
        m_flow->addWidget(chip);
    }
    m_stack->setCurrentWidget(m_state->tags().isEmpty() ? static_cast<QWidget *>(m_emptyHint) : m_scroll);
    recolorChips();
}

void PhraseTagsPanel::recolorChips()
{
    const QList<LabelChip *> shown = chips();
    const QList<Tag> &tags = m_state->tags();
    for (qsizetype i = 0; i < shown.size() && i < tags.size(); ++i) {
        recolor(shown.at(i), tags.at(i));
    }
}

void PhraseTagsPanel::recolor(LabelChip *chip, const Tag &tag) const
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    const bool selected = m_state->isSelected(tag.id());
    {
        const QSignalBlocker quiet(chip);
        chip->setChecked(selected);
    }
    QColor background = AppTheme::color(softenedTagColor(tag.colorValue(), scheme, selected));
    if (!selected) {
        background.setAlphaF(float(unselectedOpacity));
    }
    const QColor label = AppTheme::color(tagLabelColor(background.rgba(), scheme.surface));
    chip->setColors({background, label, QColor()});
    chip->setGlyph(selected ? std::optional<char16_t>(MaterialIcons::check) : std::nullopt);
}

void PhraseTagsPanel::changeEvent(QEvent *event)
{
    // A theme change restyles the window; the chips' colours follow the new surface.
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::PaletteChange) {
        recolorChips();
    }
    QWidget::changeEvent(event);
}

void PhraseTagsPanel::showEvent(QShowEvent *event)
{
    recolorChips();
    QWidget::showEvent(event);
}

} // namespace quorvel::ui
