/*
 * Shows one label as a row whose dot, name and usage text are painted by hand, while the two
 * buttons are child widgets placed by a layout. The layout's leading stretch keeps the left part
 * free for paintEvent(), which measures from the edit button's position. Button clicks are passed
 * on as signals; the row itself changes nothing.
 */
#include "ui/features/labels/presentation/manager/LabelListRow.h"

#include "core/theme/TagColors.h"
#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"
#include "ui/widgets/TitleBarIconButton.h"

#include <QHBoxLayout>
#include <QPainter>

namespace quorvel::ui {

namespace {

constexpr int horizontalPadding = 12;
constexpr int nameGap = 16;
constexpr int buttonSide = 36;

// The delete button is drawn in the theme's error colour.
class DangerIconButton final : public TitleBarIconButton
{
public:
    using TitleBarIconButton::TitleBarIconButton;

protected:
    [[nodiscard]] QColor glyphColor(const AppTheme &theme) const override { return AppTheme::color(theme.scheme.error); }
};

} // namespace

LabelListRow::LabelListRow(const QString &name, Argb color, const QString &usage, QWidget *parent)
    : QWidget(parent), m_name(name), m_color(color), m_usage(usage)
{
    setObjectName(QStringLiteral("labelListRow"));
    // The name and the usage are painted rather than held in child labels, so assistive technology
    // learns them only from these two properties.
    setAccessibleName(name);
    setAccessibleDescription(usage);
    setFixedHeight(rowHeight);
    setFont(AppTypography::font(AppTypography::Style::bodyLarge));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(horizontalPadding, 0, horizontalPadding / 2, 0);
    layout->setSpacing(2);
    layout->addStretch();
    auto *edit = new TitleBarIconButton(MaterialIcons::edit, QStringLiteral("Редактировать"), this);
    edit->setObjectName(QStringLiteral("labelEditButton"));
    edit->setSide(buttonSide);
    auto *remove = new DangerIconButton(MaterialIcons::deleteIcon, QStringLiteral("Удалить"), this);
    remove->setObjectName(QStringLiteral("labelDeleteButton"));
    remove->setSide(buttonSide);
    layout->addWidget(edit);
    layout->addWidget(remove);
    m_edit = edit;
    m_delete = remove;
    connect(edit, &QAbstractButton::clicked, this, &LabelListRow::editRequested);
    connect(remove, &QAbstractButton::clicked, this, &LabelListRow::deleteRequested);
}

void LabelListRow::paintEvent(QPaintEvent *)
{
    const ColorScheme &scheme = ThemeScope::of(this).scheme;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred vertically: a 24 pixel dot in a 52 pixel row starts at (52 - 24) / 2 = 14.
    const QRectF dot(horizontalPadding, (height() - dotDiameter) / 2.0, dotDiameter, dotDiameter);
    painter.setPen(Qt::NoPen);
    painter.setBrush(AppTheme::color(softenedTagColor(m_color, scheme)));
    painter.drawEllipse(dot);

    // The name starts at 12 + 24 + 16 = 52. With the edit button at x = 400 the usage ends at 392;
    // if it is 60 wide, the name must end at 392 - 60 - 16 = 316 and has 264 pixels.
    const int nameLeft = horizontalPadding + dotDiameter + nameGap;
    const int usageRight = m_edit->x() - nameGap / 2;
    // The count stays whole; a long name gives way to it.
    const QFont usageFont = AppTypography::font(AppTypography::Style::bodySmall);
    const int usageWidth = m_usage.isEmpty() ? 0 : QFontMetrics(usageFont).horizontalAdvance(m_usage);
    painter.setFont(usageFont);
    painter.setPen(AppTheme::color(scheme.onSurfaceVariant));
    painter.drawText(QRect(usageRight - usageWidth, 0, usageWidth, height()), Qt::AlignVCenter | Qt::AlignRight,
                     m_usage);

    // An empty usage takes neither width nor gap, so the name may run up to the usage's right
    // edge.
    const int nameRight = usageRight - (usageWidth > 0 ? usageWidth + nameGap : 0);
    // fontMetrics() measures with the row's own font, so the painter is switched back from the
    // usage font before the name is drawn. The clamp to 0 covers a row too narrow for any name.
    const QString shown = fontMetrics().elidedText(m_name, Qt::ElideRight, qMax(0, nameRight - nameLeft));
    painter.setFont(font());
    painter.setPen(AppTheme::color(scheme.onSurface));
    painter.drawText(QRect(nameLeft, 0, qMax(0, nameRight - nameLeft), height()), Qt::AlignVCenter | Qt::AlignLeft,
                     shown);
}

} // namespace quorvel::ui
