/*
 * Draws a warning sign whose label slides open under the pointer. Hover changes start an
 * animation, and each of its values goes through applyOpening(), which keeps the stored opening,
 * the label's width and the widget's own size in step. Because the widget's size is fixed anew at
 * each step, neighbours in a layout move along with it.
 */
#include "ui/features/settings/update/UpdateErrorIcon.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QLabel>
#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int iconBox = 16;
constexpr int labelGap = 4;

} // namespace

UpdateErrorIcon::UpdateErrorIcon(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("updateErrorIcon"));
    setAttribute(Qt::WA_Hover);
    m_label = new QLabel(QStringLiteral("Не удалось проверить версию"), this);
    m_label->setObjectName(QStringLiteral("updateErrorLabel"));
    m_label->setFont(AppTypography::font(AppTypography::Style::labelSmall));
    m_label->adjustSize();
    m_label->move(iconBox + labelGap, (iconBox - m_label->height()) / 2);
    m_label->hide();
    m_open.setDuration(openDurationMs);
    m_open.setEasingCurve(QEasingCurve::OutCubic);
    connect(&m_open, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { applyOpening(value.toReal()); });
    applyOpening(0);
}

QSize UpdateErrorIcon::sizeHint() const
{
    // With a label 100 wide, an opening of 0.5 gives 16 + 52 = 68 in total; at 0 just the icon box
    // is left.
    const int labelWidth = int(m_opening * (labelGap + m_label->sizeHint().width()));
    return {iconBox + labelWidth, std::max(iconBox, m_label->sizeHint().height())};
}

void UpdateErrorIcon::enterEvent(QEnterEvent *event)
{
    QWidget::enterEvent(event);
    setHovered(true);
}

void UpdateErrorIcon::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    setHovered(false);
}

void UpdateErrorIcon::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden icon gets no leave event; it comes back closed.
    m_hovered = false;
    // Stopped before closing, or a running animation would open the label again on its next tick.
    m_open.stop();
    applyOpening(0);
}

void UpdateErrorIcon::setHovered(bool hovered)
{
    if (hovered == m_hovered) {
        return;
    }
    m_hovered = hovered;
    m_open.stop();
    // Starts from the present opening, so a pointer that leaves halfway reverses the movement
    // without a jump.
    m_open.setStartValue(m_opening);
    m_open.setEndValue(hovered ? 1.0 : 0.0);
    m_open.start();
}

void UpdateErrorIcon::applyOpening(qreal opening)
{
    m_opening = opening;
    // The label is revealed from the icon outwards rather than squeezed.
    const int shown = int(opening * m_label->sizeHint().width());
    // The label's size hint comes from its text and ignores this fixed width, so it still gives
    // the full width on the next step.
    m_label->setFixedWidth(std::max(0, shown));
    // sizeHint() reads m_opening, so that is set first; the centring below then uses the new
    // height().
    setFixedSize(sizeHint());
    m_label->move(iconBox + labelGap, (height() - m_label->height()) / 2);
    m_label->setVisible(opening > 0);
}

void UpdateErrorIcon::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QRectF glyph(0, 0, iconSize, iconSize);
    // Centred in the icon box, not in the whole widget, so the sign stays in place while the label
    // opens.
    glyph.moveCenter(QPointF(iconBox / 2.0, height() / 2.0));
    MaterialIcons::paint(painter, glyph, MaterialIcons::warning, AppTheme::color(ThemeScope::of(this).scheme.error));
}

} // namespace quorvel::ui
