/*
 * Puts the chip row into a scroll area that takes its preferred height from the wrapped chips and
 * cuts it off at the height limit. Chips are handed on to the row, after which the frame announces
 * its new size. The parent layout then asks for the height at its width, and the answer combines
 * the row's height with the current maximum.
 */
#include "ui/features/home/HomeChipArea.h"

#include "ui/features/home/HomeChipRow.h"
#include "ui/widgets/LabelChip.h"
#include "ui/widgets/OverlayScrollBar.h"

namespace quorvel::ui {

HomeChipArea::HomeChipArea(QWidget *parent) : QScrollArea(parent), m_row(new HomeChipRow)
{
    setObjectName(QStringLiteral("homeChipArea"));
    setFrameShape(QFrame::NoFrame);
    // The chips take the focus, not the frame around them.
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWidgetResizable(true);
    setWidget(m_row);
    // The screen's background shows through, as it did under the bare row.
    viewport()->setAutoFillBackground(false);
    // Has to follow setWidget(), which turns the automatic background on for the widget it is
    // given.
    m_row->setAutoFillBackground(false);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    new OverlayScrollBar(this);
    connect(m_row, &HomeChipRow::chipFocused, this, [this](LabelChip *chip) { ensureWidgetVisible(chip, 0, 0); });
}

void HomeChipArea::setChips(const QList<FilterChip> &chips)
{
    m_row->setChips(chips);
    updateGeometry();
}

void HomeChipArea::setHeightLimit(int height)
{
    setMaximumHeight(qMax(0, height));
}

int HomeChipArea::heightForWidth(int width) const
{
    // Chips that need 120 pixels under a limit of 80 give 80 and scroll; under a limit of 200 they
    // give 120.
    return qMin(m_row->heightForWidth(width), maximumHeight());
}

QSize HomeChipArea::sizeHint() const
{
    const int width = m_row->sizeHint().width();
    return {width, heightForWidth(this->width() > 0 ? this->width() : width)};
}

QSize HomeChipArea::minimumSizeHint() const
{
    return {0, 0};
}

} // namespace quorvel::ui
