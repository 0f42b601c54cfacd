/*
 * Builds one settings row: a caption with an elided note under it, and a switch beside them. The
 * constructor does all the work; afterwards the row keeps pointers only to the note and the
 * switch, which its accessors hand out.
 */
#include "ui/features/settings/dialog/ToggleWithNoteRow.h"

#include "ui/features/settings/dialog/ElidedLabel.h"
#include "ui/features/settings/dialog/SettingsSwitch.h"
#include "ui/theme/AppTypography.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace quorvel::ui {

ToggleWithNoteRow::ToggleWithNoteRow(const QString &caption, const QString &note, const QString &objectName,
                                     QWidget *parent)
    : QWidget(parent)
{
    setObjectName(objectName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *title = new QLabel(caption, this);
    title->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    texts->addWidget(title);
    m_note = new ElidedLabel(note, this);
    m_note->setProperty("role", QStringLiteral("secondaryText"));
    m_note->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    texts->addWidget(m_note);
    // Stretch 1 against the switch's 0 gives the texts the spare width and keeps the switch at the
    // right edge.
    layout->addLayout(texts, 1);

    m_switch = new SettingsSwitch(this);
    m_switch->setObjectName(objectName + QStringLiteral("Switch"));
    m_switch->setAccessibleName(caption);
    layout->addWidget(m_switch, 0, Qt::AlignVCenter);
}

} // namespace quorvel::ui
