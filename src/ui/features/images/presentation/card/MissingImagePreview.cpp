/*
 * Paints the placeholder as a filled box with an icon and, where the height allows, one line of
 * text centred below it. All measures derive from the box and the font, so small cards and large
 * previews share the same code. The painter's state is restored at the end.
 */
#include "ui/features/images/presentation/card/MissingImagePreview.h"

#include "ui/theme/AppTheme.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace quorvel::ui {

QString MissingImagePreview::text()
{
    return QStringLiteral("Изображение не найдено");
}

void MissingImagePreview::paint(QPainter &painter, const QRectF &box, const AppTheme &theme, qreal cornerRadius)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(theme.scheme.surfaceContainerHighest));
    painter.drawRoundedRect(box, cornerRadius, cornerRadius);

    const QColor ink = AppTheme::color(theme.scheme.onSurfaceVariant);
    const QFont font = AppTypography::font(AppTypography::Style::bodySmall);
    const QFontMetricsF metrics(font);
    // A box 100 high gets an icon of 28; one 40 high is raised from 11.2 to 16, and one 300 high
    // is cut from 84 to 48.
    const qreal iconSide = std::clamp(box.height() * 0.28, 16.0, 48.0);
    const qreal gap = 6;
    // The text needs 8 units to spare. With a line height of 14, a box 40 high needs 16 + 6 + 14 +
    // 8 = 44 and shows the icon alone.
    const bool withText = box.height() >= iconSide + gap + metrics.height() + 8;
    const qreal blockHeight = iconSide + (withText ? gap + metrics.height() : 0);
    const qreal top = box.center().y() - blockHeight / 2;
    MaterialIcons::paint(painter, QRectF(box.center().x() - iconSide / 2, top, iconSide, iconSide),
                         MaterialIcons::brokenImage, ink);
    if (withText) {
        painter.setFont(font);
        painter.setPen(ink);
        // The line keeps 8 units free on each side, and text too wide for it is shortened with an
        // ellipsis.
        const QRectF line(box.left() + 8, top + iconSide + gap, box.width() - 16, metrics.height());
        painter.drawText(line, Qt::AlignHCenter | Qt::AlignVCenter,
                         metrics.elidedText(text(), Qt::ElideRight, line.width()));
    }
    painter.restore();
}

} // namespace quorvel::ui
