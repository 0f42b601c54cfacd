/*
 * Stacks title, description, optional extra content and the action row in one vertical layout, and
 * paints a rounded, faintly tinted card behind them.
 */
#include "ui/features/settings/transfer/TransferBlock.h"

#include "ui/features/settings/dialog/ElidedLabel.h"
#include "ui/features/settings/transfer/ActionButtonsRow.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace quorvel::ui {

TransferBlock::TransferBlock(const QString &title, const QString &description, ActionButtonsRow *actions,
                             QWidget *parent)
    : QWidget(parent), m_layout(new QVBoxLayout(this)), m_title(new QLabel(title, this)),
      m_description(new ElidedLabel(description, this)), m_actions(actions)
{
    m_layout->setContentsMargins(16, 12, 16, 14);
    m_layout->setSpacing(4);
    m_title->setFont(AppTypography::font(AppTypography::Style::titleMedium));
    m_layout->addWidget(m_title);
    m_description->setProperty("role", QStringLiteral("secondaryText"));
    m_description->setFont(AppTypography::font(AppTypography::Style::bodySmall));
    m_layout->addWidget(m_description);
    m_layout->addSpacing(8);
    actions->setParent(this);
    m_layout->addWidget(actions);
}

void TransferBlock::setExtra(QWidget *extra)
{
    extra->setParent(this);
    // The action row is looked up anew for each insertion because its index moves. From title 0,
    // description 1, gap 2, actions 3, the extra goes to 3 and the new gap to 4, leaving the
    // actions at 5.
    m_layout->insertWidget(m_layout->indexOf(m_actions), extra);
    m_layout->insertSpacing(m_layout->indexOf(m_actions), 8);
}

void TransferBlock::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::color(scheme.outlineVariant), 1));
    painter.setBrush(AppTheme::color(scheme.onSurface, 0.025));
    // A 1 px pen is centred on its path, so the half-pixel inset puts the stroke on whole pixels
    // inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
}

} // namespace quorvel::ui
