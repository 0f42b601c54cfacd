/*
 * Adjusts the Fusion style in two places: the tooltip delay and the painting of check box and
 * radio button indicators. drawPrimitive() sends those two indicators to their own drawing methods
 * and leaves other elements to the base style. Both methods share indicatorBox() for the geometry
 * and indicatorColor() for the colour, so the two controls match in size and tone. Colours come
 * from the option's palette, which lets the indicators follow the theme.
 */
#include "ui/theme/AppStyle.h"

#include "ui/theme/AppTheme.h"

#include <QPainter>
#include <QPainterPath>
#include <QStyleFactory>
#include <QStyleOption>

namespace quorvel::ui {

// The proxy takes ownership of the Fusion instance passed to it.
AppStyle::AppStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion")))
{
    setObjectName(QStringLiteral("quorvelAppStyle"));
}

int AppStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                        QStyleHintReturn *returnData) const
{
    if (hint == SH_ToolTip_WakeUpDelay) {
        return AppTheme::toolTipDelayMs;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void AppStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    switch (element) {
    case PE_IndicatorCheckBox: drawCheckBox(option, painter); return;
    case PE_IndicatorRadioButton: drawRadioButton(option, painter); return;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

namespace {

// The box of a check box or radio button: 18 logical pixels in the design system, drawn within
// the indicator rectangle the style reserves.
QRectF indicatorBox(const QStyleOption *option)
{
    // The smaller side keeps the box square, and the pixel taken off leaves half a pixel on each
    // side for smoothed edges: an 18 pixel indicator gives a 17 pixel box.
    const qreal side = qMin(option->rect.width(), option->rect.height()) - 1;
    QRectF box(0, 0, side, side);
    box.moveCenter(QRectF(option->rect).center());
    return box;
}

QColor indicatorColor(const QStyleOption *option, bool on)
{
    const QPalette::ColorGroup group = (option->state & QStyle::State_Enabled) ? QPalette::Active : QPalette::Disabled;
    // A disabled indicator has the same colour whether on or off, so only its shape shows the
    // state.
    if (!(option->state & QStyle::State_Enabled)) {
        return option->palette.color(group, QPalette::Text);
    }
    return option->palette.color(group, on ? QPalette::Highlight : QPalette::PlaceholderText);
}

} // namespace

void AppStyle::drawCheckBox(const QStyleOption *option, QPainter *painter)
{
    // A partially checked box counts as on: it is filled like a checked one but gets a dash
    // instead of a tick.
    const bool on = option->state & (State_On | State_NoChange);
    const QRectF box = indicatorBox(option);
    const QColor color = indicatorColor(option, on);
    // The painter belongs to the caller, so its pen, brush and hints are put back at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawRoundedRect(box, 2, 2);
        // The mark scales with the box: 17 / 7 gives a stroke of about 2.4 pixels.
        QPen mark(option->palette.color(QPalette::HighlightedText), box.width() / 7.0);
        mark.setCapStyle(Qt::RoundCap);
        mark.setJoinStyle(Qt::RoundJoin);
        painter->setPen(mark);
        if (option->state & State_NoChange) {
            painter->drawLine(QPointF(box.left() + box.width() * 0.25, box.center().y()),
                              QPointF(box.right() - box.width() * 0.25, box.center().y()));
        } else {
            QPainterPath check;
            // The tick's points are fractions of the box, so it keeps its shape at any indicator
            // size.
            check.moveTo(box.left() + box.width() * 0.22, box.top() + box.height() * 0.52);
            check.lineTo(box.left() + box.width() * 0.42, box.top() + box.height() * 0.72);
            check.lineTo(box.left() + box.width() * 0.78, box.top() + box.height() * 0.30);
            painter->setBrush(Qt::NoBrush);
            painter->drawPath(check);
        }
    } else {
        // About 1.9 pixels for a 17 pixel box; boxes below 13.5 pixels stay at the 1.5 minimum.
        const qreal border = qMax<qreal>(1.5, box.width() / 9.0);
        painter->setPen(QPen(color, border));
        painter->setBrush(Qt::NoBrush);
        // A stroke is centred on its path, so moving the path in by half the border keeps the
        // outline within the box.
        painter->drawRoundedRect(box.adjusted(border / 2, border / 2, -border / 2, -border / 2), 2, 2);
    }
    painter->restore();
}

void AppStyle::drawRadioButton(const QStyleOption *option, QPainter *painter)
{
    const bool on = option->state & State_On;
    const QRectF box = indicatorBox(option);
    const QColor color = indicatorColor(option, on);
    const qreal border = qMax<qreal>(1.5, box.width() / 9.0);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(color, border));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(box.adjusted(border / 2, border / 2, -border / 2, -border / 2));
    if (on) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        // Cutting 27% from each side leaves a dot 46% of the box wide, about 7.8 pixels of 17,
        // with a gap between dot and ring.
        const qreal inset = box.width() * 0.27;
        painter->drawEllipse(box.adjusted(inset, inset, -inset, -inset));
    }
    painter->restore();
}

} // namespace quorvel::ui
