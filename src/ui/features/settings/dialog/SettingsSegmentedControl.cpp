/*
 * Builds one checkable button per label and lets an exclusive button group hold the choice, so
 * there is no separate index to keep in step. A click goes from the button through the group,
 * which checks it and reports its id, and leaves as segmentClicked. The parent draws the outline
 * and dividers first, and the segments then paint their fills over it, inset so that those lines
 * stay visible.
 */
#include "ui/features/settings/dialog/SettingsSegmentedControl.h"

#include "ui/features/settings/dialog/SegmentLabel.h"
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
constexpr int horizontalPadding = 12;
constexpr int checkSize = 16;
constexpr int checkGap = 4;
constexpr qreal radius = segmentHeight / 2.0;

class Segment final : public QAbstractButton
{
public:
    Segment(const QString &label, QWidget *parent) : QAbstractButton(parent)
    {
        setText(label);
        setAccessibleName(label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Hover makes Qt repaint on enter and leave, which paintEvent needs because it reads
        // underMouse().
        setAttribute(Qt::WA_Hover);
        setFont(AppTypography::font(AppTypography::Style::labelLarge));
        setFixedHeight(segmentHeight);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // Room for the check mark is counted even when the segment is unchecked, so choosing
        // another segment does not change the size hints.
        return {2 * horizontalPadding + checkSize + checkGap + fontMetrics().horizontalAdvance(text()), segmentHeight};
    }
    [[nodiscard]] QSize minimumSizeHint() const override { return {2 * horizontalPadding + 24, segmentHeight}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &scheme = ThemeScope::of(this).scheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked() || underMouse()) {
            painter.fillPath(shape(), isChecked() ? AppTheme::color(scheme.secondaryContainer)
                                                  : AppTheme::color(scheme.onSurface, 0.06));
        }
        const QColor ink = AppTheme::color(isChecked() ? scheme.onSecondaryContainer : scheme.onSurface);
        // The mark and caption are centred as one block. At a width of 120 the room is 96; a
        // checked 40-pixel caption makes a block of 60, so the mark starts at 12 + 18 = 30 and the
        // text at 50.
        const int mark = isChecked() ? checkSize + checkGap : 0;
        const QRect room = rect().adjusted(horizontalPadding, 0, -horizontalPadding, 0);
        const QString caption = SegmentLabel::fit(text(), fontMetrics(), room.width() - mark);
        const int contentWidth = mark + fontMetrics().horizontalAdvance(caption);
        const qreal left = room.left() + std::max(0, (room.width() - contentWidth) / 2);
        if (isChecked()) {
            MaterialIcons::paint(painter, QRectF(left, (height() - checkSize) / 2.0, checkSize, checkSize),
                                 MaterialIcons::check, ink);
        }
        painter.setPen(ink);
        // The + 1 makes up for QRect::right(), which is one less than left plus width.
        painter.drawText(QRectF(left + mark, 0, room.right() - left - mark + 1, height()),
                         Qt::AlignVCenter | Qt::AlignLeft, caption);
    }

private:
    // Rounded at the outer ends of the control, square where two segments meet.
    [[nodiscard]] QPainterPath shape() const
    {
        // The 1-pixel inset leaves the parent's outline and divider uncovered.
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        const bool first = x() == 0;
        // The position is read from the geometry, so the shape follows the layout without the
        // segment knowing its index.
        const bool last = geometry().right() >= parentWidget()->width() - 1;
        QPainterPath path;
        path.addRoundedRect(box, radius - 1, radius - 1);
        QPainterPath squared;
        // A rectangle that stops short of the far rounded end squares the near corners; a middle
        // segment gets both rectangles and so becomes fully square.
        if (!first) {
            squared.addRect(box.adjusted(0, 0, -radius, 0));
        }
        if (!last) {
            squared.addRect(box.adjusted(radius, 0, 0, 0));
        }
        return path.united(squared);
    }
};

} // namespace

SettingsSegmentedControl::SettingsSegmentedControl(const QStringList &labels, const QString &objectName,
                                                   QWidget *parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(objectName);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (int i = 0; i < labels.size(); ++i) {
        auto *button = new Segment(labels.at(i), this);
        button->setObjectName(objectName + u'_' + QString::number(i));
        // The id is the label's index, which selected(), setSelected() and segmentClicked all rely
        // on.
        m_group->addButton(button, i);
        layout->addWidget(button, 1);
    }
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) { Q_EMIT segmentClicked(id); });
}

int SettingsSegmentedControl::selected() const
{
    return m_group->checkedId();
}

void SettingsSegmentedControl::setSelected(int index)
{
    // Checking a button from code does not raise idClicked, so segmentClicked stays silent.
    if (QAbstractButton *button = m_group->button(index)) {
        button->setChecked(true);
        return;
    }
    // No segment: the exclusive group would keep the old one otherwise.
    m_group->setExclusive(false);
    for (QAbstractButton *button : m_group->buttons()) {
        button->setChecked(false);
    }
    // Exclusivity has to come back, or later clicks would leave several segments checked.
    m_group->setExclusive(true);
}

QAbstractButton *SettingsSegmentedControl::segment(int index) const
{
    return m_group->button(index);
}

int SettingsSegmentedControl::count() const
{
    return int(m_group->buttons().size());
}

void SettingsSegmentedControl::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(AppTheme::color(scheme.outline), 1));
    painter.setBrush(Qt::NoBrush);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.drawRoundedRect(box, radius, radius);
    for (QAbstractButton *button : m_group->buttons()) {
        // The first segment at x = 0 is skipped because the outline already runs there.
        if (button->x() > 0) {
            painter.drawLine(QPointF(button->x() + 0.5, box.top()), QPointF(button->x() + 0.5, box.bottom()));
        }
    }
}

} // namespace quorvel::ui
