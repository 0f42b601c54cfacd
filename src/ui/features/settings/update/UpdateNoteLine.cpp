/*
 * Builds one row of release notes in its constructor, where the line's kind picks the margins, the
 * font and whether a bullet precedes the text.
 */
#include "ui/features/settings/update/UpdateNoteLine.h"

#include "ui/theme/AppTypography.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quorvel::ui {

UpdateNoteLine::UpdateNoteLine(ReleaseNoteLine line, QWidget *parent) : QWidget(parent), m_line(std::move(line))
{
    setObjectName(QStringLiteral("updateNoteLine"));
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(6);
    // Reads m_line because the parameter has already been moved from.
    m_text = new QLabel(m_line.text, this);
    m_text->setObjectName(QStringLiteral("updateNoteText"));
    // QLabel guesses the format by default and would render text that looks like HTML as rich
    // text.
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    switch (m_line.kind) {
    case ReleaseNoteLine::Kind::heading:
        layout->setContentsMargins(0, 6, 0, 2);
        m_text->setFont(AppTypography::font(AppTypography::Style::titleSmall));
        {
            QFont bold = m_text->font();
            bold.setWeight(QFont::Bold);
            m_text->setFont(bold);
        }
        break;
    case ReleaseNoteLine::Kind::bullet: {
        layout->setContentsMargins(4, 1, 0, 1);
        // The bullet keeps its own column, so wrapped lines start under the text, not under it.
        auto *bullet = new QLabel(QStringLiteral("•"), this);
        bullet->setObjectName(QStringLiteral("updateNoteBullet"));
        layout->addWidget(bullet, 0, Qt::AlignTop);
        break;
    }
    case ReleaseNoteLine::Kind::text:
        layout->setContentsMargins(0, 1, 0, 1);
        break;
    }
    // Added after the switch so that a bullet, if there is one, comes first in the row; the
    // stretch gives the text the remaining width to wrap in.
    layout->addWidget(m_text, 1);
}

} // namespace quorvel::ui
