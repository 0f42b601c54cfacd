/*
 * Paints a phrase's card and tells which of its buttons lies under a point. Both jobs take their
 * rectangles from PhraseCardLayout::of, fed with the model's frame, so what is drawn and what is
 * hit agree. paint lets the animations place the card, finds the hovered button and hands over to
 * paintCard, which draws background, text, chips, buttons and badge in that order. paintAtRest
 * uses the same paintCard with the animations switched off. The delegate stores no state of its
 * own for a card: each paint reads the model, the view's pointer and the animations anew.
 */
#include "ui/features/phrases/presentation/card/PhraseCardDelegate.h"

#include "core/theme/TagColors.h"
#include "ui/features/phrases/presentation/card/PhraseGridModel.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/grid/CardAnimations.h"
#include "ui/widgets/grid/CardGridView.h"
#include "ui/widgets/grid/CardRole.h"

#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr char16_t flameGlyph = 0xE80E;
constexpr qreal chipGap = 6;
constexpr qreal chipPaddingX = 7;
constexpr qreal chipHeight = 20;
constexpr qreal chipFontSize = 11;

// Shared by layoutChips, which measures with it, and paintChips, which draws with it; two
// different fonts would make the labels miss their chips.
QFont chipFont()
{
    return AppTypography::font(int(chipFontSize), QFont::Bold);
}

QColor mixed(Argb from, Argb to, qreal t)
{
    return QColor::fromRgba(color::lerp(from, to, t));
}

// Lays the text out line by line and ends the last line that fits in an ellipsis.

void paintButton(QPainter &painter, const QRectF &rect, char16_t glyph, const QColor &color, qreal iconSize,
                 bool hovered, qreal glowOpacity)
{
    painter.save();
    if (hovered) {
        const QPointF centre = rect.center();
        // Moving the centre to the origin before scaling makes the button grow in place; without
        // the pair of moves it would also drift away from its rectangle. The icon is painted under
        // the same transform and grows with the glow.
        painter.translate(centre);
        painter.scale(1.08, 1.08);
        painter.translate(-centre);
        QColor glow = color;
        glow.setAlphaF(float(glowOpacity));
        painter.setPen(Qt::NoPen);
        painter.setBrush(glow);
        painter.drawRoundedRect(rect.adjusted(2, 2, -2, -2), 8, 8);
    }
    const QRectF icon(rect.center().x() - iconSize / 2, rect.center().y() - iconSize / 2, iconSize, iconSize);
    MaterialIcons::paint(painter, icon, glyph, color);
    painter.restore();
}

} // namespace

// Works in two parts: QTextLayout breaks and draws the lines that are shown whole, and a last line
// that has to be cut is drawn separately from all the text that remains, since the ellipsis comes
// from the font metrics.
void paintPhraseCardText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font,
                         qreal lineHeight, int maxLines)
{
    QString shown = text;
    // QTextLayout breaks a line at U+2028, not at a newline. One character replaces one, so
    // positions in the text stay the same.
    shown.replace(u'\n', QChar::LineSeparator);
    QTextLayout layout(shown, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    const QFontMetricsF metrics(font);
    // Half of the spare height goes above each line: a line height of 24 with a font 20 high moves
    // the text down by 2.
    const qreal leading = (lineHeight - metrics.height()) / 2;
    // A height of 100 with lines of 24 has room for 4; a maxLines of 3 lowers that to 3. One line
    // is kept even when the rectangle is lower than a line.
    const int fitting = std::max(1, std::min(maxLines, int(rect.height() / lineHeight)));
    layout.beginLayout();
    int lines = 0;
    qreal y = 0;
    qsizetype elideFrom = -1;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            break;
        }
        line.setLineWidth(rect.width());
        // With 3 lines fitting, this is the third. If it ends at character 80 of 120, it is
        // neither placed nor counted, and the cut line starts from its first character. If it
        // reaches the end of the text, it is placed like the others.
        if (lines == fitting - 1 && line.textStart() + line.textLength() < shown.size()) {
            elideFrom = line.textStart();
            break;
        }
        line.setPosition(QPointF(0, y + leading));
        y += lineHeight;
        ++lines;
        if (lines == fitting) {
            break;
        }
    }
    layout.endLayout();
    // Only the lines placed above; a line that was only measured to find where the text goes on would paint at the
    // top of the card, over the first line.
    for (int index = 0; index < lines; ++index) {
        layout.lineAt(index).draw(&painter, rect.topLeft());
    }
    if (elideFrom >= 0) {
        QString rest = shown.mid(elideFrom);
        // The rest may run over several paragraphs, and the elided line has to stay a single one.
        rest.replace(QChar::LineSeparator, u' ');
        const QString elided = metrics.elidedText(rest, Qt::ElideRight, rect.width());
        painter.setFont(font);
        // drawText at a point takes the baseline, hence the ascent. y is the height of the lines
        // already placed, so the cut line lands where the next one would have been.
        painter.drawText(QPointF(rect.left(), rect.top() + y + leading + metrics.ascent()), elided);
    }
}

PhraseCardLayout PhraseCardLayout::of(const QRectF &card, double padding, double textScale, qsizetype tagCount)
{
    PhraseCardLayout layout;
    layout.card = card;
    const QRectF content = card.adjusted(padding, padding, -padding, -padding);
    // The action column takes a fixed width at the right edge, and the text gets what is left
    // after the gap.
    layout.actions = QRectF(content.right() - PhraseCardRules::actionColumnWidth, content.top(),
                            PhraseCardRules::actionColumnWidth, content.height());
    layout.text = QRectF(content.left(), content.top(),
                         content.width() - PhraseCardRules::actionColumnWidth - PhraseCardRules::actionColumnGap,
                         content.height());
    const QFont font = AppTypography::font(AppTypography::Style::titleMedium);
    layout.textLayout = PhraseCardRules::textLayout(layout.text.height(), font.pixelSize(),
                                                    AppTypography::lineHeight(AppTypography::Style::titleMedium),
                                                    textScale, tagCount);
    layout.actionColumn = PhraseCardRules::actionColumn(layout.actions.height());
    const PhraseCardRules::ActionColumn &column = layout.actionColumn;
    const qreal side = column.buttonSide;
    const qreal left = layout.actions.center().x() - side / 2;
    // The buttons are equal squares stacked from the top: with a side of 32 and a gap of 4 they
    // start 0, 36 and 72 below the column's top.
    qreal top = layout.actions.top();
    layout.copy = QRectF(left, top, side, side);
    top += side + column.buttonGap;
    layout.edit = QRectF(left, top, side, side);
    top += side + column.buttonGap;
    layout.remove = QRectF(left, top, side, side);
    // The taller of icon and count line decides: an icon of 16 beside a font of 12 gives 16.8. The
    // badge is then measured up from the column's bottom.
    const qreal badgeHeight = std::max(column.badgeIconSize, column.badgeFontSize * 1.4);
    layout.badge = QRectF(layout.actions.left(), layout.actions.bottom() - badgeHeight, layout.actions.width(),
                          badgeHeight);
    return layout;
}

// Takes ownership of none of the three. The view and the animations are held in QPointers that
// turn null when they are destroyed, but the model is a plain pointer and has to outlive the use
// of this delegate.
PhraseCardDelegate::PhraseCardDelegate(const CardGridView *view, const PhraseGridModel *model,
                                       const CardAnimations *animations, QObject *parent)
    : QStyledItemDelegate(parent), m_view(view), m_model(model), m_animations(animations)
{
}

PhraseCardLayout PhraseCardDelegate::layoutOf(const QRectF &rect, int row) const
{
    const PhraseGridModel::Frame &frame = m_model->frame();
    return PhraseCardLayout::of(rect, frame.padding, frame.textScale, m_model->tagsAt(row).size());
}

PhraseCardDelegate::Button PhraseCardDelegate::buttonAt(const QModelIndex &index, const QPointF &pointInTile) const
{
    if (!index.isValid() || m_view == nullptr) {
        return Button::none;
    }
    // Only the tile's size matters: the layout is built from the origin because pointInTile is
    // relative to the tile's corner. The slight growth of a hovered button is not part of the hit
    // area.
    const QRect tile = m_view->visualRect(index);
    const PhraseCardLayout layout = layoutOf(QRectF(QPointF(0, 0), tile.size()), index.row());
    if (layout.copy.contains(pointInTile)) {
        return Button::copy;
    }
    if (layout.edit.contains(pointInTile)) {
        return Button::edit;
    }
    if (layout.remove.contains(pointInTile)) {
        return Button::remove;
    }
    return Button::none;
}

QString PhraseCardDelegate::tooltipOf(Button button)
{
    switch (button) {
    case Button::copy: return QStringLiteral("Копировать (Enter)");
    case Button::edit: return QStringLiteral("Редактировать (F2)");
    case Button::remove: return QStringLiteral("Удалить (Delete)");
    case Button::none: break;
    }
    return {};
}

// Leaves its font, pen and brush set on the painter, so the caller has to save and restore around
// it. The rectangles are used as layoutChips returned them, already in the painter's coordinates.
void PhraseCardDelegate::paintChips(QPainter &painter, const QList<Chip> &chips, const ColorScheme &scheme) const
{
    painter.setFont(chipFont());
    for (const Chip &chip : chips) {
        QColor chipBackground;
        QColor border;
        qreal radius = 5;
        if (chip.more) {
            chipBackground = AppTheme::color(scheme.surfaceContainerHighest);
            border = AppTheme::color(scheme.outlineVariant);
            radius = 6;
        } else {
            const Argb softened = softenedTagColor(chip.color, scheme, false);
            chipBackground = AppTheme::color(softened);
            border = AppTheme::color(softened, 0.7);
        }
        painter.setPen(QPen(border, 1));
        painter.setBrush(chipBackground);
        painter.drawRoundedRect(chip.rect.adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
        // The label colour is worked out from the softened background that was just drawn, not
        // from the tag's own colour.
        const Argb label = chip.more ? scheme.onSurfaceVariant : tagLabelColor(chipBackground.rgba(), scheme.surface);
        painter.setPen(AppTheme::color(label));
        painter.drawText(chip.rect, Qt::AlignCenter, chip.text);
    }
}

QList<PhraseCardDelegate::Chip> PhraseCardDelegate::layoutChips(const QList<Tag> &tags, const QRectF &area)
{
    QList<Chip> chips;
    if (tags.isEmpty()) {
        return chips;
    }
    const QFontMetricsF metrics(chipFont());
    const qsizetype shown = std::min<qsizetype>(tags.size(), PhraseCardRules::maxCardTags);
    for (qsizetype i = 0; i < shown; ++i) {
        Chip chip;
        chip.text = tags.at(i).name();
        chip.color = tags.at(i).colorValue();
        chips.append(chip);
    }
    // With a limit of 3, five tags give three chips and "+2", and exactly three tags give no extra
    // chip. The counter is laid out like any other chip and may wrap to a new row.
    if (tags.size() > shown) {
        Chip more;
        more.text = u'+' + QString::number(tags.size() - shown);
        more.more = true;
        chips.append(more);
    }
    // Rows from the top of the area; the block is then moved down to sit on the area's bottom edge.
    qreal x = 0;
    qreal y = 0;
    for (Chip &chip : chips) {
        // Text is cut to the area's width less 14 for the padding, so a long name fills one row at
        // most. A text 40 wide gives a chip of 54.
        const qreal maxText = area.width() - 2 * chipPaddingX;
        const qreal textWidth = std::min(metrics.horizontalAdvance(chip.text), std::max(0.0, maxText));
        chip.text = metrics.elidedText(chip.text, Qt::ElideRight, maxText);
        const qreal width = textWidth + 2 * chipPaddingX;
        // In an area 200 wide, chips of 90, 80 and 70 start at 0, 96 and then 182, where the third
        // would end at 252, so it moves to a second row at y 26. The test for x > 0 keeps a chip
        // that already starts a row from leaving an empty row behind.
        if (x > 0 && x + width > area.width()) {
            x = 0;
            y += chipHeight + chipGap;
        }
        chip.rect = QRectF(x, y, width, chipHeight);
        x += width + chipGap;
    }
    // Two rows make 26 + 20 = 46, so the block starts 46 above the area's bottom. The first chip
    // is always in the top row, and paintCard relies on that to end the text above it.
    const qreal blockHeight = y + chipHeight;
    for (Chip &chip : chips) {
        chip.rect.translate(area.left(), area.bottom() - blockHeight);
    }
    return chips;
}

void PhraseCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QString id = index.data(CardIdRole).toString();
    const QRectF rect = option.rect;
    painter->save();
    qreal tint = 0;
    Button hoveredButton = Button::none;
    if (m_animations != nullptr) {
        // When placeCard returns false nothing is painted, but the save above still has to be
        // matched.
        if (!m_animations->placeCard(*painter, id, rect, AppTheme::cardRadius)) {
            painter->restore();
            return;
        }
        tint = m_animations->tint(id);
    }
    // The pointer position is in the view's coordinates and buttonAt expects the tile's, hence the
    // subtraction.
    if (m_view != nullptr && (option.state & QStyle::State_MouseOver)) {
        hoveredButton = buttonAt(index, m_view->pointerPosition() - option.rect.topLeft());
    }
    paintCard(*painter, rect, index, tint, hoveredButton, true);
    // Painted last to lie over the card, and before the restore so that it follows the same
    // placement.
    if (option.state & QStyle::State_HasFocus) {
        CardGridView::paintFocusRing(*painter, rect, AppTheme::cardRadius,
                                     AppTheme::color(ThemeScope::of(m_view).scheme.primary));
    }
    painter->restore();
}

// Passing false for animate leaves out the chip fade and the badge pulse as well, even if they are
// running at the moment.
void PhraseCardDelegate::paintAtRest(QPainter *painter, const QRectF &rect, const QModelIndex &index) const
{
    painter->save();
    paintCard(*painter, rect, index, 0, Button::none, false);
    painter->restore();
}

// Changes the painter's pen, brush, font and render hint without restoring them; both callers wrap
// it in save and restore.
void PhraseCardDelegate::paintCard(QPainter &painter, const QRectF &rect, const QModelIndex &index, qreal tint,
                                   Button hovered, bool animate) const
{
    const AppTheme &theme = ThemeScope::of(m_view);
    const ColorScheme &scheme = theme.scheme;
    const Phrase &phrase = m_model->phraseAt(index.row());
    const QList<Tag> tags = m_model->tagsAt(index.row());
    const PhraseGridModel::Frame &frame = m_model->frame();
    const PhraseCardLayout layout = PhraseCardLayout::of(rect, frame.padding, frame.textScale, tags.size());

    painter.setRenderHint(QPainter::Antialiasing);
    // Mixes twice: first the full hover colour, then the way towards it. If hoverTint were 0.2, a
    // tint of 0.5 would show about a tenth of primaryContainer, and a tint of 0 shows the plain
    // surface.
    const Argb tinted = color::lerp(scheme.surface, scheme.primaryContainer, PhraseCardRules::hoverTint(scheme.isDark()));
    const QColor background = mixed(scheme.surface, tinted, tint);
    painter.setPen(QPen(AppTheme::color(scheme.outlineVariant, 0.7), 1));
    painter.setBrush(background);
    painter.drawRoundedRect(rect.adjusted(0.5, 0.5, -0.5, -0.5), AppTheme::cardRadius, AppTheme::cardRadius);

    // Text, with the chips under it at the bottom left.
    const QList<Chip> chips = layoutChips(tags, layout.text);
    QRectF textRect = layout.text;
    if (!chips.isEmpty()) {
        // With the text area's bottom at 200 and two rows of chips, the chips start at 154 and the
        // text ends at 146. paintPhraseCardText works out its lines from this reduced height, so
        // more rows of chips leave fewer lines.
        textRect.setBottom(chips.first().rect.top() - 8);
    }
    QFont font = AppTypography::font(AppTypography::Style::titleMedium);
    // setPixelSize takes whole pixels above zero. The line height below is a multiple of the
    // unrounded size: 15.6 with a factor of 1.5 gives a font of 16 on lines of 23.4.
    font.setPixelSize(std::max(1, int(std::round(layout.textLayout.fontSize))));
    painter.setPen(AppTheme::color(scheme.onSurface));
    paintPhraseCardText(painter, textRect, phrase.text(), font, layout.textLayout.lineHeight * layout.textLayout.fontSize,
             layout.textLayout.maxLines);

    painter.save();
    if (animate && m_animations != nullptr) {
        // While their number changes, the chips shown before fade out where they were as the new ones fade in.
        const qreal shown = m_animations->chipOpacity(phrase.id());
        // The opacity already on the painter is multiplied, not replaced, so that chips also
        // follow a card that is itself partly transparent. At a shown of 0.3 the old chips get 0.7
        // of it and the new ones 0.3.
        const qreal base = painter.opacity();
        if (shown < 1.0) {
            painter.setOpacity(base * (1.0 - shown));
            paintChips(painter, layoutChips(m_animations->leavingChips(phrase.id()).value<QList<Tag>>(), layout.text),
                       scheme);
        }
        painter.setOpacity(base * shown);
    }
    paintChips(painter, chips, scheme);
    painter.restore();

    // Action column and badge.
    const PhraseCardRules::ActionColumn &column = layout.actionColumn;
    const QColor action = AppTheme::color(PhraseCardRules::actionColor(scheme.isDark()));
    const QColor danger = AppTheme::color(scheme.error);
    paintButton(painter, layout.copy, MaterialIcons::contentCopy, action, column.iconSize, hovered == Button::copy,
                0.16);
    paintButton(painter, layout.edit, MaterialIcons::edit, action, column.iconSize, hovered == Button::edit, 0.16);
    paintButton(painter, layout.remove, MaterialIcons::deleteIcon, danger, column.iconSize,
                hovered == Button::remove, 0.12);

    // The colour depends on the frame's lowest positive and highest counts as well as on this
    // phrase's own.
    const QColor usage = AppTheme::color(
        PhraseCardRules::usageColor(phrase.usageCount(), frame.minPositiveUsageCount, frame.maxUsageCount));
    // Without animation the default values of Pulse are drawn, so they have to describe a badge at
    // rest.
    CardAnimations::Pulse pulse;
    if (animate && m_animations != nullptr) {
        pulse = m_animations->pulse(phrase.id());
    }
    painter.save();
    const QPointF badgeCentre = layout.badge.center();
    painter.translate(badgeCentre);
    painter.scale(pulse.badgeScale, pulse.badgeScale);
    painter.translate(-badgeCentre);
    // The flame and the count side by side, centred under the buttons.
    const qreal iconSize = column.badgeIconSize;
    QFont countFont = AppTypography::font(int(column.badgeFontSize), QFont::ExtraBold);
    painter.setFont(countFont);
    const QFontMetricsF countMetrics(countFont);
    const qreal countWidth = countMetrics.horizontalAdvance(QString::number(phrase.usageCount()));
    const qreal badgeWidth = iconSize + 2 + countWidth;
    // An icon of 16 and a count 20 wide make 38 with the gap of 2: the icon starts 19 left of the
    // centre and the count 1 left of it.
    const qreal left = layout.badge.center().x() - badgeWidth / 2;
    MaterialIcons::paint(painter, QRectF(left, layout.badge.center().y() - iconSize / 2, iconSize, iconSize),
                         flameGlyph, usage);
    // countWidth is measured on the new count only; widening to the whole badge leaves room for a
    // previous count with more digits.
    const QRectF countRect(left + iconSize + 2, layout.badge.top(), std::max(countWidth, layout.badge.width()),
                           layout.badge.height());
    const auto drawCount = [&](qint64 count, qreal opacity, qreal scale) {
        painter.save();
        painter.setOpacity(painter.opacity() * opacity);
        const QPointF centre = countRect.center();
        painter.translate(centre);
        painter.scale(scale, scale);
        painter.translate(-centre);
        painter.setPen(AppTheme::color(scheme.onSurfaceVariant));
        painter.drawText(countRect, Qt::AlignLeft | Qt::AlignVCenter, QString::number(count));
        painter.restore();
    };
    // At a progress of 0.25 the previous count is drawn at 0.75 opacity and the new one at 0.25,
    // growing from numberStartScale to full size as the progress reaches 1.
    if (pulse.numberProgress < 1.0) {
        drawCount(pulse.previousCount, 1.0 - pulse.numberProgress, 1.0);
        drawCount(phrase.usageCount(), pulse.numberProgress,
                  CardAnimations::numberStartScale + (1.0 - CardAnimations::numberStartScale) * pulse.numberProgress);
    } else {
        drawCount(phrase.usageCount(), 1.0, 1.0);
    }
    painter.restore();
}

QSize PhraseCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The size comes from the view alone, so a phrase's length or tags do not change its tile.
    return CardGridView::tileSizeOf(m_view);
}

bool PhraseCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    if (event->type() != QEvent::ToolTip) {
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }
    // Uses the same hit test as the hover in paint, so the tip names the button that is
    // highlighted. Away from the buttons the text passed on is empty.
    return CardGridView::showCardToolTip(event, view, option.rect,
                                         tooltipOf(buttonAt(index, event->pos() - option.rect.topLeft())));
}

} // namespace quorvel::ui
