/*
 * Lays out one checkable button per usage range and lets an exclusive button group hold the
 * choice. The integer value of a range serves as its button's id, so the group is the only place
 * where the selection is stored: reading it casts the checked id back, and setting it checks the
 * button found by id. Clicks travel from the group to the rangeChosen signal, while a choice made
 * from code does not. The buttons paint themselves so that the row looks like one joined control.
 */
#include "ui/features/phrases/presentation/statistics/UsageRangeSelector.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/ThemeScope.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

namespace quorvel::ui {

namespace {

constexpr int segmentHeight = 36;
constexpr int segmentPadding = 8;
constexpr qreal hoverOpacity = 0.08;

// One segment; it knows whether it is the first or the last, whose outer corners are round.
class Segment final : public QAbstractButton
{
public:
    Segment(const QString &text, bool first, bool last, QWidget *parent)
        : QAbstractButton(parent), m_first(first), m_last(last)
    {
        setText(text);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the segment when the pointer enters or leaves, which the underMouse()
        // branch of paintEvent depends on.
        setAttribute(Qt::WA_Hover);
        setFont(AppTypography::font(13, QFont::Medium));
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusPolicy(Qt::TabFocus);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        return {fontMetrics().horizontalAdvance(text()) + 2 * segmentPadding, segmentHeight};
    }
    // Much narrower than the size hint, so the row can shrink below its text widths; paintEvent
    // then elides the labels.
    [[nodiscard]] QSize minimumSizeHint() const override { return {2 * segmentPadding, segmentHeight}; }

protected:
    void paintEvent(QPaintEvent * /*event*/) override
    {
        const AppTheme &theme = ThemeScope::of(this);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the one-pixel pen on whole pixels. Except in the last
        // segment, the right edge moves outwards instead: at a width of 100 it lies at 100.5,
        // outside the widget and clipped, and the next segment's left border serves as the single
        // divider.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, m_last ? -0.5 : 0.5, -0.5);
        const QPainterPath shape = outline(box);
        // The checked fill comes first, so a chosen segment does not change its fill under the
        // pointer.
        if (isChecked()) {
            painter.fillPath(shape, AppTheme::color(theme.scheme.secondaryContainer));
        } else if (underMouse() || isDown()) {
            painter.fillPath(shape, AppTheme::color(theme.scheme.onSurface, hoverOpacity));
        }
        painter.setPen(QPen(AppTheme::color(theme.scheme.outline), 1));
        painter.drawPath(shape);
        painter.setPen(AppTheme::color(isChecked() ? theme.scheme.onSecondaryContainer : theme.scheme.onSurface));
        const QRect textRect = rect().adjusted(segmentPadding / 2, 0, -segmentPadding / 2, 0);
        painter.drawText(textRect, Qt::AlignCenter, fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
    }

private:
    // A rectangle whose outer ends are half circles.
    [[nodiscard]] QPainterPath outline(const QRectF &box) const
    {
        // At the usual height of 36 the box is 35 high and r is 17.5. The path runs clockwise from
        // the top left, and a sweep of -180 is clockwise in Qt: the right arc goes from top to
        // bottom, the left one from bottom to top.
        const qreal r = box.height() / 2;
        QPainterPath path;
        path.moveTo(box.left() + (m_first ? r : 0), box.top());
        path.lineTo(box.right() - (m_last ? r : 0), box.top());
        if (m_last) {
            path.arcTo(QRectF(box.right() - 2 * r, box.top(), 2 * r, 2 * r), 90, -180);
        } else {
            path.lineTo(box.right(), box.bottom());
        }
        path.lineTo(box.left() + (m_first ? r : 0), box.bottom());
        if (m_first) {
            path.arcTo(QRectF(box.left(), box.top(), 2 * r, 2 * r), 270, -180);
        } else {
            path.lineTo(box.left(), box.top());
        }
        path.closeSubpath();
        return path;
    }

    bool m_first;
    bool m_last;
};

} // namespace

UsageRangeSelector::UsageRangeSelector(PhraseUsageRange range, QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(QStringLiteral("usageRangeSelector"));
    m_group->setExclusive(true);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const QList<PhraseUsageRange> &ranges = phraseUsageRanges();
    for (qsizetype i = 0; i < ranges.size(); ++i) {
        auto *segment = new Segment(phraseUsageRangeLabel(ranges.at(i)), i == 0, i == ranges.size() - 1, this);
        segment->setObjectName(segmentName(ranges.at(i)));
        // The id must be the range's own value, since range(), button() and the signal all convert
        // between the two.
        m_group->addButton(segment, int(ranges.at(i)));
        layout->addWidget(segment, 1);
    }
    setRange(range);
    connect(m_group, &QButtonGroup::idClicked, this,
            [this](int id) { Q_EMIT rangeChosen(static_cast<PhraseUsageRange>(id)); });
}

// The cast holds because the constructor checks a segment and an exclusive group does not let a
// click uncheck it.
PhraseUsageRange UsageRangeSelector::range() const
{
    return static_cast<PhraseUsageRange>(m_group->checkedId());
}

// `range` must be one of phraseUsageRanges(), otherwise there is no button to check. setChecked
// does not raise idClicked, so rangeChosen stays silent and callers can set the range without
// hearing an echo.
void UsageRangeSelector::setRange(PhraseUsageRange range)
{
    button(range)->setChecked(true);
}

QAbstractButton *UsageRangeSelector::button(PhraseUsageRange range) const
{
    return m_group->button(int(range));
}

QString UsageRangeSelector::segmentName(PhraseUsageRange range)
{
    return QStringLiteral("usageRange") + QString::number(int(range));
}

} // namespace quorvel::ui
