/*
 * Draws one row of a list back to front: a rounded highlight for a selected or hovered row, the
 * use count at the right edge, then the phrase in the width that remains. The count comes before
 * the phrase because its measured width decides where the phrase is cut. Text and count are read
 * from the index, colours from the theme of the widget being painted, so nothing is kept from one
 * row to the next.
 */
#include "ui/features/quickfind/QuickFindRowDelegate.h"

#include "ui/theme/AppTheme.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

void QuickFindRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const ColorScheme &scheme = ThemeScope::of(option.widget).scheme;
    const bool chosen = option.state.testFlag(QStyle::State_Selected);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // One pixel stays free above and below, which keeps the highlights of neighbouring rows two
    // pixels apart.
    const QRectF row = QRectF(option.rect).adjusted(0, 1, 0, -1);
    if (chosen || option.state.testFlag(QStyle::State_MouseOver)) {
        QPainterPath shape;
        shape.addRoundedRect(row, AppTheme::buttonRadius, AppTheme::buttonRadius);
        painter->fillPath(shape,
                          chosen ? AppTheme::color(scheme.primaryContainer) : AppTheme::color(scheme.onSurface, 0.05));
    }
    const QColor textColor = AppTheme::color(chosen ? scheme.onPrimaryContainer : scheme.onSurface);
    const QRect content = option.rect.adjusted(12, 0, -12, 0);

    const qint64 uses = index.data(usageRole).toLongLong();
    int usageWidth = 0;
    // A row without the role reads as 0; then no count is drawn and the phrase gets the full
    // content width.
    if (uses > 0) {
        const QFont small = AppTypography::font(AppTypography::Style::labelMedium);
        const QString usage = QString::number(uses) + QStringLiteral(" ×");
        painter->setFont(small);
        painter->setPen(chosen ? textColor : AppTheme::color(scheme.onSurfaceVariant));
        // The 12 extra pixels separate phrase and count: in a 500 pixel row the content is 476
        // wide, and a count 30 wide leaves 434 for the phrase.
        usageWidth = QFontMetrics(small).horizontalAdvance(usage) + 12;
        painter->drawText(content, Qt::AlignRight | Qt::AlignVCenter, usage);
    }

    const QFont body = AppTypography::font(AppTypography::Style::bodyLarge);
    painter->setFont(body);
    painter->setPen(textColor);
    const QRect textRect = content.adjusted(0, 0, -usageWidth, 0);
    const QString text =
        QFontMetrics(body).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, text);
    painter->restore();
}

QSize QuickFindRowDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return {option.rect.width(), rowHeight};
}

} // namespace quorvel::ui
