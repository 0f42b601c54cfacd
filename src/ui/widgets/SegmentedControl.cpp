/*
 * Builds a row of checkable buttons in an exclusive group, where each button's group id is its
 * index in the segment list. That id carries the whole state: selection, lookup and the click
 * signal all go through the group, and the control keeps no index of its own. Painting is split in
 * two: the control draws the outline and dividers first, then the segments, as child widgets,
 * paint their fill, mark and caption over it. Colours are looked up at each paint.
 */
#include "ui/widgets/SegmentedControl.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace quorvel::ui {

namespace {

constexpr int segmentHeight = 36;
// Half the height makes the ends full semicircles.
constexpr qreal radius = segmentHeight / 2.0;
// Below this a shared-width segment keeps no room for its caption.
constexpr int narrowestCaption = 24;

// What stands before a caption and the room around it: a glyph of the segment's own is drawn
// larger and always, the check mark only on the chosen segment.
struct MarkMetrics
{
    int horizontalPadding;
    int size;
    int gap;
};

constexpr MarkMetrics glyphMetrics{16, 18, 8};
constexpr MarkMetrics checkMetrics{12, 16, 4};

class SegmentButton final : public QAbstractButton
{
public:
    // The metrics are chosen once by whether the segment has a glyph, and both size hints and
    // painting use them, so measured and drawn widths agree.
    SegmentButton(const SegmentedControl::Segment &segment, SegmentedControl::Width width, QWidget *parent)
        : QAbstractButton(parent), m_glyph(segment.glyph), m_width(width),
          m_metrics(segment.glyph != 0 ? glyphMetrics : checkMetrics)
    {
        setObjectName(segment.objectName);
        setText(segment.text);
        setAccessibleName(segment.text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFont(AppTypography::font(AppTypography::Style::labelLarge));
        setFixedHeight(segmentHeight);
        if (m_width == SegmentedControl::Width::shared) {
            setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        }
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Room for the check mark is counted even while the segment is not chosen, so choosing it
        // does not change the width. Without a glyph that is 2 * 12 + 16 + 4 = 44 plus the
        // caption, with one 2 * 16 + 18 + 8 = 58 plus the caption.
        return {2 * m_metrics.horizontalPadding + m_metrics.size + m_metrics.gap +
                    fontMetrics().horizontalAdvance(text()),
                segmentHeight};
    }
    [[nodiscard]] QSize minimumSizeHint() const override
    {
        if (m_width == SegmentedControl::Width::shared) {
            // Lets the layout squeeze a shared segment below its caption's width, down to 48
            // without a glyph or 56 with one; painting then elides the caption.
            return {2 * m_metrics.horizontalPadding + narrowestCaption, segmentHeight};
        }
        return QAbstractButton::minimumSizeHint();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &scheme = ThemeScope::of(this).scheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked() || underMouse()) {
            painter.fillPath(segmentShape(), isChecked() ? AppTheme::color(scheme.secondaryContainer)
                                                         : AppTheme::color(scheme.onSurface, 0.06));
        }
        const QColor ink = AppTheme::color(isChecked() ? scheme.onSecondaryContainer : scheme.onSurface);
        const bool marked = m_glyph != 0 || isChecked();
        // An unmarked segment reserves nothing here, so its caption is centred alone; once
        // checked, mark and caption are centred together, which moves the caption to the right.
        const int mark = marked ? m_metrics.size + m_metrics.gap : 0;
        const QRect room = rect().adjusted(m_metrics.horizontalPadding, 0, -m_metrics.horizontalPadding, 0);
        // A segment of its own width holds its whole caption; only a shared width may cut it.
        const QString caption = m_width == SegmentedControl::Width::shared
                                    ? fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, room.width() - mark))
                                    : text();
        const int contentWidth = mark + fontMetrics().horizontalAdvance(caption);
        // Content wider than the room starts at the left padding instead of at a negative offset.
        const qreal left = room.left() + std::max(0, (room.width() - contentWidth) / 2);
        if (marked) {
            MaterialIcons::paint(painter,
                                 QRectF(left, (height() - m_metrics.size) / 2.0, m_metrics.size, m_metrics.size),
                                 m_glyph != 0 ? m_glyph : MaterialIcons::check, ink);
        }
        painter.setPen(ink);
        // QRect::right() is the left edge plus the width minus 1, so the 1 is added back to reach
        // the true edge.
        painter.drawText(QRectF(left + mark, 0, room.right() - left - mark + 1, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, caption);
    }

private:
    // Rounded at the outer ends of the control, square where two segments meet; inside the
    // outline, which the control draws under the segments.
    [[nodiscard]] QPainterPath segmentShape() const
    {
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        // The ends are told by position, not by index, so the rounding also fits a row laid out
        // from right to left.
        const bool first = x() == 0;
        const bool last = geometry().right() >= parentWidget()->width() - 1;
        QPainterPath path;
        // The outline's radius less the inset of 1 keeps the two curves parallel.
        path.addRoundedRect(box, radius - 1, radius - 1);
        QPainterPath squared;
        if (!first) {
            // Covers the left corners with a plain rectangle, leaving the right ones round. A sole
            // segment is both first and last, gets no rectangle and stays round at both ends.
            squared.addRect(box.adjusted(0, 0, -radius, 0));
        }
        if (!last) {
            squared.addRect(box.adjusted(radius, 0, 0, 0));
        }
        return path.united(squared);
    }

    char16_t m_glyph;
    SegmentedControl::Width m_width;
    MarkMetrics m_metrics;
};

QList<SegmentedControl::Segment> numberedSegments(const QStringList &captions, const QString &objectName)
{
    QList<SegmentedControl::Segment> segments;
    for (int i = 0; i < captions.size(); ++i) {
        segments.append({captions.at(i), objectName + u'_' + QString::number(i)});
    }
    return segments;
}

} // namespace

SegmentedControl::SegmentedControl(const QList<Segment> &segments, Width width, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < segments.size(); ++i) {
        auto *button = new SegmentButton(segments.at(i), width, this);
        // The explicit id ties the group to the list index; selected(), setSelected() and
        // segment() all depend on it.
        m_group->addButton(button, i);
        layout->addWidget(button, width == Width::shared ? 1 : 0);
    }
    // idClicked comes from clicks and not from setChecked(), which keeps setSelected() silent.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT segmentClicked(id); });
}

SegmentedControl::SegmentedControl(const QStringList &captions, const QString &objectName, QWidget *parent)
    : SegmentedControl(numberedSegments(captions, objectName), Width::shared, parent)
{
    setObjectName(objectName);
}

int SegmentedControl::selected() const
{
    // The group answers -1 when no segment is checked.
    return m_group->checkedId();
}

void SegmentedControl::setSelected(int index)
{
    // Any index without a button, such as -1 or one past the end, falls through to clearing the
    // choice.
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No segment: the exclusive group would keep the old one otherwise.
    m_group->setExclusive(false);
    for (QAbstractButton *button : m_group->buttons()) {
        button->setChecked(false);
    }
    // Exclusivity must come back, or later clicks could check several segments at once.
    m_group->setExclusive(true);
}

QAbstractButton *SegmentedControl::segment(int index) const
{
    // Null when no segment has this index.
    return m_group->button(index);
}

int SegmentedControl::count() const
{
    return int(m_group->buttons().size());
}

void SegmentedControl::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::color(scheme.outline), 1));
    painter.setBrush(Qt::NoBrush);
    // A pen of width 1 is centred on its path, so the half pixel puts the line on whole pixels
    // inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius, radius);
    for (QAbstractButton *button : m_group->buttons()) {
        // One divider at the left edge of each segment except the leftmost. A segment's fill is
        // inset by 1, so it leaves the divider's column uncovered.
        if (button->x() > 0) {
            painter.drawLine(QPointF(button->x() + 0.5, box.top()), QPointF(button->x() + 0.5, box.bottom()));
        }
    }
}

} // namespace quorvel::ui
