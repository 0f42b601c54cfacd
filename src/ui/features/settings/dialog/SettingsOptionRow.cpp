/*
 * Lays out one settings line, with the caption held at a fixed 160 pixels so that controls in rows
 * stacked together start at the same x.
 */
#include "ui/features/settings/dialog/SettingsOptionRow.h"

#include "ui/theme/AppTypography.h"

#include <QHBoxLayout>
#include <QLabel>

namespace quorvel::ui {

SettingsOptionRow::SettingsOptionRow(const QString &caption, QWidget *control, QWidget *parent)
    : QWidget(parent), m_caption(new QLabel(caption, this)), m_control(control)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(12);
    m_caption->setFixedWidth(captionWidth);
    m_caption->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    layout->addWidget(m_caption, 0, Qt::AlignVCenter);
    // The control must not be null, and the row owns it from here on.
    control->setParent(this);
    layout->addWidget(control, 1);
}

} // namespace quorvel::ui
