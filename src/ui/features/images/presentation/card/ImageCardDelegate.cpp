/*
 * Draws one image card and tells which of its parts lies under a point. ImageCardLayout derives
 * all rectangles from the tile rectangle alone, and both painting and hit testing use it, so what
 * is drawn and what reacts to the pointer stay aligned. Painting asks the preview provider for the
 * picture, applies the entrance and hover state, then draws from back to front: card, picture,
 * title, chips, button bar and focus ring. Tooltips go through the same hit test.
 */
#include "ui/features/images/presentation/card/ImageCardDelegate.h"

#include "core/features/phrases/card/PhraseCardRules.h"
#include "core/theme/TagColors.h"
#include "ui/features/images/presentation/card/ImageGridModel.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/grid/CardAnimations.h"
#include "ui/widgets/grid/CardGridView.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace quorvel::ui {

namespace {

constexpr qreal chipHeight = 20;
constexpr qreal chipPaddingX = 7;
constexpr qreal chipGap = 6;

QFont chipFont()
{
    return AppTypography::font(11, QFont::Bold);
}

// Without text it just fills the box with the tint, the look of a picture still being decoded;
// with text it adds the icon and the message for one that cannot be shown.
void paintPlaceholder(QPainter &painter, const QRectF &box, const ColorScheme &scheme, bool withText)
{
    painter.fillRect(box, AppTheme::color(scheme.surfaceContainerHighest));
    // A quarter of the box width, up to 40: a box 100 wide gets an icon of 25, one 200 wide gets
    // 40.
    const qreal icon = std::min<qreal>(40, box.width() / 4);
    const QColor ink = AppTheme::color(scheme.onSurfaceVariant, 0.7);
    if (!withText) {
        return;
    }
    const QFontMetricsF metrics(AppTypography::font(AppTypography::Style::bodySmall));
    const qreal textHeight = metrics.height();
    // Icon, gap of 6 and text line are centered vertically as one block.
    const qreal top = box.center().y() - (icon + 6 + textHeight) / 2;
    MaterialIcons::paint(painter, QRectF(box.center().x() - icon / 2, top, icon, icon), MaterialIcons::image, ink);
    painter.setFont(AppTypography::font(AppTypography::Style::bodySmall));
    painter.setPen(ink);
    const QRectF text(box.left() + 6, top + icon + 6, box.width() - 12, textHeight);
    painter.drawText(text, Qt::AlignHCenter | Qt::AlignTop,
                     metrics.elidedText(ImageCardDelegate::placeholderText(), Qt::ElideRight, text.width()));
}

} // namespace

// For a card of 200 x 260 at the origin the preview is 200 x 200, the title spans y 206 to 226 and
// the chips 230 to 250. The remove button starts at x 164 and the edit button at x 134, both at y
// 8. A card lower than it is wide gets a preview as tall as the card, leaving no room for the text
// below.
ImageCardLayout ImageCardLayout::of(const QRectF &card)
{
    ImageCardLayout layout;
    layout.card = card;
    layout.preview = QRectF(card.left(), card.top(), card.width(), std::min(card.width(), card.height()));
    const QRectF strip(card.left() + 10, layout.preview.bottom() + 6, card.width() - 20,
                       card.bottom() - layout.preview.bottom() - 12);
    layout.title = QRectF(strip.left(), strip.top(), strip.width(), 20);
    layout.chips = QRectF(strip.left(), layout.title.bottom() + 4, strip.width(), chipHeight);
    const qreal right = card.right() - barInset;
    layout.remove = QRectF(right - buttonSide, card.top() + barInset, buttonSide, buttonSide);
    layout.edit = layout.remove.translated(-buttonSide - 2, 0);
    return layout;
}

// The view and the animations are held in guarded pointers that turn null when their objects are
// destroyed. The model is held as a raw pointer and must outlive the delegate.
ImageCardDelegate::ImageCardDelegate(const CardGridView *view, const ImageGridModel *model,
                                     const CardAnimations *animations, QObject *parent)
    : QStyledItemDelegate(parent), m_view(view), m_model(model), m_animations(animations)
{
}

// The point is relative to the tile's top left corner, not to the viewport; callers subtract the
// tile position first.
ImageCardDelegate::Part ImageCardDelegate::partAt(const QModelIndex &index, const QPointF &pointInTile) const
{
    if (!index.isValid() || m_view == nullptr) {
        return Part::none;
    }
    const ImageCardLayout layout = ImageCardLayout::of(QRectF(QPointF(0, 0), m_view->visualRect(index).size()));
    // The buttons lie on top of the preview, so they are tested before it; otherwise a click on
    // them would count as one on the picture.
    if (layout.edit.contains(pointInTile)) {
        return Part::edit;
    }
    if (layout.remove.contains(pointInTile)) {
        return Part::remove;
    }
    if (layout.preview.contains(pointInTile)) {
        return Part::preview;
    }
    return Part::none;
}

QString ImageCardDelegate::tooltipOf(Part part)
{
    switch (part) {
    case Part::preview: return QStringLiteral("Клик или Enter — копировать, зажмите — открыть");
    case Part::edit: return QStringLiteral("Редактировать (F2)");
    case Part::remove: return QStringLiteral("Удалить (Delete)");
    case Part::none: break;
    }
    return {};
}

// Five filters give two names and "+3"; two filters give two names and no counter. The first texts
// keep the order of the filters, which the painting code relies on to find each chip's color.
QStringList ImageCardDelegate::chipTexts(const QList<ImageFilter> &filters)
{
    QStringList texts;
    for (qsizetype i = 0; i < filters.size() && i < maxChips; ++i) {
        texts.append(filters.at(i).name());
    }
    if (filters.size() > maxChips) {
        texts.append(u'+' + QString::number(filters.size() - maxChips));
    }
    return texts;
}

void ImageCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const AppTheme &theme = ThemeScope::of(m_view);
    const ColorScheme &scheme = theme.scheme;
    const ImageCard &image = m_model->imageAt(index.row());
    const QRectF rect = option.rect;
    const ImageCardLayout layout = ImageCardLayout::of(rect);
    // Asked before the entrance is checked, so that the picture is decoded while the card waits to fade in.
    std::optional<QImage> picture;
    // An empty path or an unset provider counts as a picture that cannot be shown, so the card
    // gets the placeholder text instead of waiting for a decode.
    if (!image.imagePath().isEmpty() && m_preview) {
        // The provider expects device pixels: a preview 200 wide at a ratio of 1.5 is requested as
        // 300.
        const qreal ratio = painter->device() != nullptr ? painter->device()->devicePixelRatioF() : 1.0;
        picture = m_preview(image.imagePath(), (layout.preview.size() * ratio).toSize());
    } else {
        picture = QImage();
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    qreal tint = 0;
    if (m_animations != nullptr) {
        if (!m_animations->placeCard(*painter, image.id(), rect, AppTheme::cardRadius)) {
            // Balances the save above; leaving without it would carry the painter's state over to
            // the next card.
            painter->restore();
            return;
        }
        tint = m_animations->tint(image.id());
    }
    // The color of a fully hovered card. The tint moves the background from the plain surface at 0
    // to this color at 1.
    const Argb tinted =
        color::lerp(scheme.surface, scheme.primaryContainer, PhraseCardRules::imageHoverTint(scheme.isDark()));
    QPainterPath shape;
    // Inset by half a pixel, because the pen of width 1 is centered on the path and would
    // otherwise spill over the tile's edge.
    shape.addRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::cardRadius, AppTheme::cardRadius);
    painter->setPen(QPen(AppTheme::color(scheme.outlineVariant, 0.7), 1));
    painter->setBrush(QColor::fromRgba(color::lerp(scheme.surface, tinted, tint)));
    painter->drawPath(shape);

    // The picture, cropped to its square.
    painter->save();
    painter->setClipPath(shape);
    // Intersecting keeps the rounded upper corners of the card while cutting the picture off at
    // the bottom of the preview.
    painter->setClipRect(layout.preview, Qt::IntersectClip);
    if (!picture) {
        paintPlaceholder(*painter, layout.preview, scheme, false);
    } else if (picture->isNull()) {
        paintPlaceholder(*painter, layout.preview, scheme, true);
    } else {
        const QSizeF source = picture->deviceIndependentSize();
        // The larger ratio makes the picture cover the box. A 300 x 200 picture in a 200 x 200 box
        // gets scale 1, and the clip removes 50 on each side. A non-null image has sides above 0,
        // so the division is defined.
        const qreal scale =
            std::max(layout.preview.width() / source.width(), layout.preview.height() / source.height());
        const QSizeF drawn = source * scale;
        const QRectF target(layout.preview.center().x() - drawn.width() / 2,
                            layout.preview.center().y() - drawn.height() / 2, drawn.width(), drawn.height());
        // Previews are decoded near their shown size, so the cheap filter is enough.
        painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter->drawImage(target, *picture);
    }
    // Drops the clip to the preview, which would hide the title and chips below it.
    painter->restore();

    // Title and chips.
    painter->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    painter->setPen(AppTheme::color(scheme.onSurface));
    const QFontMetricsF titleMetrics(painter->font());
    painter->drawText(layout.title, Qt::AlignLeft | Qt::AlignVCenter,
                      titleMetrics.elidedText(image.title(), Qt::ElideRight, layout.title.width()));
    const QList<ImageFilter> filters = m_model->filtersAt(index.row());
    const QStringList texts = chipTexts(filters);
    painter->setFont(chipFont());
    const QFontMetricsF chipMetrics(chipFont());
    qreal x = layout.chips.left();
    for (qsizetype i = 0; i < texts.size(); ++i) {
        // Past the first two texts comes the "+N" counter, which has no filter behind it and so
        // takes neutral colors.
        const bool more = i >= maxChips;
        // Room left for text once both paddings are taken off. In a row 180 wide the first chip
        // has 166, but its text is capped at 120, so the chip is at most 134 wide. The next one
        // then starts at 140 and has 26 left.
        const qreal room = layout.chips.right() - x - 2 * chipPaddingX;
        // Too narrow for readable text: this chip and those after it are left out, the counter
        // included.
        if (room <= 8) {
            break;
        }
        const QString text =
            chipMetrics.elidedText(texts.at(i), Qt::ElideRight, std::min(more ? room : maxChipTextWidth, room));
        const QRectF chip(x, layout.chips.top(), chipMetrics.horizontalAdvance(text) + 2 * chipPaddingX, chipHeight);
        QColor background;
        if (more) {
            background = AppTheme::color(scheme.surfaceContainerHighest);
        } else {
            background = AppTheme::color(softenedTagColor(filters.at(i).colorValue(), scheme, false), 0.9);
        }
        painter->setPen(Qt::NoPen);
        painter->setBrush(background);
        painter->drawRoundedRect(chip, 5, 5);
        // The card's current background, mixed just as for the fill above. The chip is slightly
        // transparent, so its label color is chosen from both colors.
        const Argb surface = QColor::fromRgba(color::lerp(scheme.surface, tinted, tint)).rgba();
        painter->setPen(AppTheme::color(more ? scheme.onSurfaceVariant : tagLabelColor(background.rgba(), surface)));
        painter->drawText(chip, Qt::AlignCenter, text);
        x = chip.right() + chipGap;
    }

    // The small bar with edit and delete.
    const QRectF bar = layout.edit.united(layout.remove).adjusted(-2, -2, 2, 2);
    painter->setPen(Qt::NoPen);
    painter->setBrush(AppTheme::color(scheme.surface, 0.85));
    painter->drawRoundedRect(bar, 8, 8);
    Part hovered = Part::none;
    // The mouse-over state covers the whole tile, so the pointer position decides which button
    // lights up.
    if (m_view != nullptr && (option.state & QStyle::State_MouseOver)) {
        hovered = partAt(index, m_view->pointerPosition() - option.rect.topLeft());
    }
    const auto button = [&](const QRectF &area, char16_t glyph, const QColor &color, bool isHovered) {
        if (isHovered) {
            QColor glow = color;
            glow.setAlphaF(0.16f);
            painter->setBrush(glow);
            painter->drawRoundedRect(area.adjusted(1, 1, -1, -1), 6, 6);
        }
        // The inset of 5 leaves an 18 x 18 glyph in the 28 x 28 button.
        MaterialIcons::paint(*painter, area.adjusted(5, 5, -5, -5), glyph, color);
    };
    button(layout.edit, MaterialIcons::edit, AppTheme::color(PhraseCardRules::actionColor(scheme.isDark())),
           hovered == Part::edit);
    button(layout.remove, MaterialIcons::deleteIcon, AppTheme::color(scheme.error), hovered == Part::remove);
    // Drawn last, so that no other part of the card covers the ring.
    if (option.state & QStyle::State_HasFocus) {
        CardGridView::paintFocusRing(*painter, rect, AppTheme::cardRadius, AppTheme::color(scheme.primary));
    }
    painter->restore();
}

QSize ImageCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // One size for the whole grid, independent of the card's content.
    return CardGridView::tileSizeOf(m_view);
}

bool ImageCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // The event position is in viewport coordinates and is made relative to the tile for the hit
    // test. Outside the preview and the buttons the text is empty.
    return CardGridView::showCardToolTip(event, view, option.rect,
                                         tooltipOf(partAt(index, event->pos() - option.rect.topLeft())));
}

} // namespace quorvel::ui
