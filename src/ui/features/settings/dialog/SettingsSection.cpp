/*
 * Stacks the rows it is given in a vertical layout and paints the frame behind them, taking the
 * colours from the theme scope at each paint.
 */
#include "ui/features/settings/dialog/SettingsSection.h"

#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QVBoxLayout>

namespace quorvel::ui {

SettingsSection::SettingsSection(QWidget *parent) : QWidget(parent), m_rows(new QVBoxLayout(this))
{
    m_rows->setContentsMargins(16, 14, 16, 14);
    m_rows->setSpacing(14);
}

void SettingsSection::addRow(QWidget *row)
{
    m_rows->addWidget(row);
}

void SettingsSection::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::color(scheme.outlineVariant), 1));
    painter.setBrush(AppTheme::color(scheme.onSurface, 0.025));
    // The half-pixel inset centres the 1-pixel pen on whole pixels, which keeps the outline crisp
    // and unclipped.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace quorvel::ui
