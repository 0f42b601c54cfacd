/*
 * Draws the choice between segments as a row of checkable buttons inside one outline. The
 * constructor makes one button per entry and gives it the entry's position as its id in an
 * exclusive QButtonGroup, which holds the only record of the choice. A click goes through the
 * group and leaves as selectedChanged, while setSelected changes the check silently. The outline
 * and dividers are painted by the parent, and the segments then paint over it, so their fills keep
 * one pixel inside their bounds.
 */
#include "ui/features/labels/presentation/manager/ScopeSelector.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

constexpr int segmentHeight = 36;
constexpr int horizontalPadding = 16;
constexpr int glyphSize = 18;
constexpr int glyphGap = 8;
// Half the height, 18 for 36, which makes the selector's ends half circles.
constexpr qreal radius = segmentHeight / 2.0;

class SelectorSegment final : public QAbstractButton
{
public:
    SelectorSegment(const ScopeSelector::Segment &segment, QWidget *parent)
        : QAbstractButton(parent), m_glyph(segment.glyph)
    {
        setObjectName(segment.objectName);
        setText(segment.text);
        setAccessibleName(segment.text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFont(AppTypography::font(AppTypography::Style::labelLarge));
        setFixedHeight(segmentHeight);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Everything but the text takes 2 * 16 + 18 + 8 = 58 pixels, so a label 60 wide asks for
        // 118.
        return {2 * horizontalPadding + glyphSize + glyphGap + fontMetrics().horizontalAdvance(text()), segmentHeight};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &scheme = ThemeScope::of(this).scheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // A segment neither checked nor hovered fills nothing and lets the parent's background
        // show. When both apply, the checked colour wins.
        if (isChecked() || underMouse()) {
            QPainterPath shape = segmentShape();
            painter.fillPath(shape, isChecked() ? AppTheme::color(scheme.secondaryContainer)
                                                : AppTheme::color(scheme.onSurface, 0.06));
        }
        const QColor ink = AppTheme::color(isChecked() ? scheme.onSecondaryContainer : scheme.onSurface);
        const int contentWidth = glyphSize + glyphGap + fontMetrics().horizontalAdvance(text());
        const qreal left = (width() - contentWidth) / 2.0;
        MaterialIcons::paint(painter, QRectF(left, (height() - glyphSize) / 2.0, glyphSize, glyphSize), m_glyph, ink);
        painter.setPen(ink);
        painter.drawText(QRectF(left + glyphSize + glyphGap, 0, width(), height()), Qt::AlignVCenter | Qt::AlignLeft,
                         text());
    }

private:
    // Rounded at the outer ends of the selector, square where two segments meet.
    [[nodiscard]] QPainterPath segmentShape() const
    {
        // Inside the selector's outline, which the selector draws under the segments.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // Position decides the ends, so the layout must have placed the segment. QRect::right() is
        // x + width - 1: in a parent 300 wide, the last segment ends at 299.
        const bool first = x() == 0;
        const bool last = geometry().right() >= parentWidget()->width() - 1;
        QPainterPath path;
        path.addRoundedRect(box, radius - 1, radius - 1);
        QPainterPath squared;
        // The rectangle covers the left corners and stops short of the right ones, which keep
        // their rounding.
        if (!first) {
            squared.addRect(box.adjusted(0, 0, -radius, 0));
        }
        if (!last) {
            squared.addRect(box.adjusted(radius, 0, 0, 0));
        }
        // In a middle segment the two rectangles overlap; the rounded box covers that strip, so
        // the union has no hole.
        return path.united(squared);
    }

    char16_t m_glyph;
};

} // namespace

ScopeSelector::ScopeSelector(const QList<Segment> &segments, int selected, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        auto *button = new SelectorSegment(segments.at(i), this);
        m_group->addButton(button, i);
        layout->addWidget(button);
    }
    setSelected(selected);
    // idClicked reports clicks only, not setChecked, so a caller that sets the selection gets no
    // signal back.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT selectedChanged(id); });
}

int ScopeSelector::selected() const
{
    // Gives -1 while nothing is checked, as after construction with an index outside the list.
    return m_group->checkedId();
}

void ScopeSelector::setSelected(int index)
{
    // An index without a button leaves the current choice as it is.
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
    }
}

QAbstractButton *ScopeSelector::segment(int index) const
{
    return m_group->button(index);
}

void ScopeSelector::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::color(scheme.outline), 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius, radius);
    for (QAbstractButton *button : m_group->buttons()) {
        // Each segment except the one at x 0 gets a divider at its left edge; the half pixel
        // centres the line on one pixel column.
        if (button->x() > 0) {
            painter.drawLine(QPointF(button->x() + 0.5, box.top()), QPointF(button->x() + 0.5, box.bottom()));
        }
    }
}

} // namespace quorvel::ui
