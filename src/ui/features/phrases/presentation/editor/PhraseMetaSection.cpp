/*
 * Builds the column of facts about a stored phrase and keeps its values current from two sources.
 * The length is pushed in through setText() by whoever owns the text, while both dates are pulled
 * from the editor state at construction and again on each statisticsChanged. The two buttons do no
 * work here: their clicks leave as signals for the owner to act on.
 */
#include "ui/features/phrases/presentation/editor/PhraseMetaSection.h"

#include "core/features/phrases/editor/PhraseEditorState.h"
#include "core/features/phrases/editor/PhraseEditorStrings.h"
#include "core/features/phrases/editor/PhraseTextRules.h"
#include "ui/theme/AppTypography.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

QLabel *heading(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    return label;
}

// Adds a caption with a value label under it and returns the value label, still empty, so that the
// caller can keep it and fill it later. The object name goes on the value, not on the caption.
QLabel *addRow(QVBoxLayout *layout, const QString &caption, const QString &name, QWidget *parent)
{
    // The nested layout has no spacing of its own, which keeps a caption tight to its value while
    // the outer layout's 8 pixels separate one row from the next.
    auto *row = new QVBoxLayout;
    row->setSpacing(0);
    auto *captionLabel = new QLabel(caption, parent);
    captionLabel->setProperty("role", QStringLiteral("secondaryText"));
    captionLabel->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    auto *value = new QLabel(parent);
    value->setObjectName(name);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    row->addWidget(captionLabel);
    row->addWidget(value);
    layout->addLayout(row);
    return value;
}

// The horizontal Expanding policy stretches the button across the column, so both buttons get the
// same width whatever their captions.
QPushButton *fullWidthButton(const QString &text, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setProperty("variant", QStringLiteral("outlined"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    return button;
}

} // namespace

PhraseMetaSection::PhraseMetaSection(PhraseEditorState *state, bool canReset, QWidget *parent)
    : QWidget(parent), m_state(state)
{
    setObjectName(QStringLiteral("phraseMetaSection"));
    // Extra height of the column goes below, not into the gaps between the parts.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addWidget(heading(QStringLiteral("Статистика"), this));
    m_length = addRow(layout, QStringLiteral("Длина"), QStringLiteral("phraseLengthValue"), this);
    layout->addSpacing(6);
    layout->addWidget(heading(QStringLiteral("Даты"), this));
    m_created = addRow(layout, QStringLiteral("Создано"), QStringLiteral("phraseCreatedValue"), this);
    m_updated = addRow(layout, QStringLiteral("Обновлено"), QStringLiteral("phraseUpdatedValue"), this);
    layout->addSpacing(6);
    m_history = fullWidthButton(QStringLiteral("История копирований"), QStringLiteral("phraseHistoryButton"), this);
    m_reset = fullWidthButton(QStringLiteral("Сбросить всё время"), QStringLiteral("phraseResetButton"), this);
    // `canReset` is read only here. Nothing in this class enables or disables the button
    // afterwards.
    m_reset->setEnabled(canReset);
    layout->addWidget(m_history);
    layout->addWidget(m_reset);

    connect(m_history, &QPushButton::clicked, this, &PhraseMetaSection::historyRequested);
    connect(m_reset, &QPushButton::clicked, this, &PhraseMetaSection::resetRequested);
    connect(state, &PhraseEditorState::statisticsChanged, this, &PhraseMetaSection::refreshDates);
    // Fills the dates at once, since the signal reports only later changes. It has to come after
    // the rows are created because it writes to their labels. The length stays blank until the
    // first setText().
    refreshDates();
}

void PhraseMetaSection::setText(const QString &text)
{
    m_length->setText(PhraseTextRules::lengthText(text));
}

// Both dates are read again on every call, so one slot serves the first fill and all later
// changes, such as a reset that alters the shown update time.
void PhraseMetaSection::refreshDates()
{
    m_created->setText(PhraseEditorStrings::dateTime(m_state->createdAt()));
    m_updated->setText(PhraseEditorStrings::dateTime(m_state->shownUpdatedAt()));
}

} // namespace quorvel::ui
