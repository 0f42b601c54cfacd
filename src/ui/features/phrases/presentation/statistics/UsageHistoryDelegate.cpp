/*
 * Draws a list row from two model roles, the display text on top and subtitleRole below, and gives
 * the rows one fixed height.
 */
#include "ui/features/phrases/presentation/statistics/UsageHistoryDelegate.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int iconSize = 22;
constexpr int horizontalPadding = 16;
constexpr int iconGap = 16;

} // namespace

void UsageHistoryDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const AppTheme &theme = ThemeScope::of(option.widget);
    const QRect row = option.rect;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);

    // In a row 420 wide and 56 high at the origin, center().y() is 27, so the icon covers 16 to 38
    // both ways; the text then starts at 38 + 16 = 54.
    const QRectF icon(row.left() + horizontalPadding, row.center().y() - iconSize / 2.0, iconSize, iconSize);
    MaterialIcons::paint(*painter, icon, MaterialIcons::history, AppTheme::color(theme.scheme.onSurfaceVariant));

    const int textLeft = int(icon.right()) + iconGap;
    const QRect textArea(textLeft, row.top() + 8, row.right() - textLeft - horizontalPadding, row.height() - 16);
    const QFont titleFont = AppTypography::font(AppTypography::Style::bodyLarge);
    const QFont subtitleFont = AppTypography::font(AppTypography::Style::bodyMedium);
    painter->setFont(titleFont);
    painter->setPen(AppTheme::color(theme.scheme.onSurface));
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignTop, index.data(Qt::DisplayRole).toString());
    painter->setFont(subtitleFont);
    painter->setPen(AppTheme::color(theme.scheme.onSurfaceVariant));
    painter->drawText(textArea, Qt::AlignLeft | Qt::AlignBottom, index.data(subtitleRole).toString());

    // Of three rows, row 2 gives 3 < 3 and gets no divider. Antialiasing goes off first so that
    // the line fills whole pixels instead of blurring over two.
    if (index.row() + 1 < index.model()->rowCount(index.parent())) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(AppTheme::color(theme.scheme.outlineVariant), 1));
        painter->drawLine(row.left(), row.bottom(), row.right(), row.bottom());
    }
    // The view uses one painter for its rows, so the font, pen and hint changed here must not leak
    // into the next.
    painter->restore();
}

// The width can be 0 because a QListView in list mode stretches its rows to the viewport.
QSize UsageHistoryDelegate::sizeHint(const QStyleOptionViewItem & /*option*/, const QModelIndex & /*index*/) const
{
    return {0, rowHeight};
}

} // namespace quorvel::ui
