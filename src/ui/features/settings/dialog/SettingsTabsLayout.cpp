/*
 * Moves one set of tab buttons, the content panel and the footer between two arrangements as the
 * width changes. Both containers, the side panel and the scrolling top row, are built once;
 * arrange() takes the shared widgets out of their layouts, clears the grid's sizing and puts them
 * into the wanted one. Because the same buttons are reused, their checked state and connections
 * survive the move. Clicks leave as tabClicked, and setSelected() changes the highlight without
 * sending it.
 */
#include "ui/features/settings/dialog/SettingsTabsLayout.h"

#include "ui/theme/AppTypography.h"
#include "ui/theme/MaterialIcons.h"
#include "ui/theme/ThemeScope.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int buttonHeight = 40;
constexpr int glyphSize = 20;
constexpr int padding = 12;
constexpr int iconGap = 10;
// Between the content and the footer under it.
constexpr int footerGap = 10;

// A tab: icon and label, filled with the secondary container colour when selected.
class TabButton final : public QAbstractButton
{
public:
    TabButton(const SettingsTabItem &item, QWidget *parent) : QAbstractButton(parent), m_icon(item.icon)
    {
        setText(item.label);
        setAccessibleName(item.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFont(AppTypography::font(AppTypography::Style::labelLarge));
        setFixedHeight(buttonHeight);
    }

    [[nodiscard]] QSize sizeHint() const override
    {
        // A little slack, so that the label never gets cut by rounding.
        return {2 * padding + glyphSize + iconGap + fontMetrics().horizontalAdvance(text()) + 4, buttonHeight};
    }

protected:
    void changeEvent(QEvent *event) override
    {
        QAbstractButton::changeEvent(event);
        // The window's style may change the font after the layout has asked for the size.
        if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
            // Makes the layout ask for sizeHint() again, since its width depends on the font
            // metrics.
            updateGeometry();
        }
    }

    void paintEvent(QPaintEvent *) override
    {
        const ColorScheme &scheme = ThemeScope::of(this).scheme;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (isChecked() || underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(isChecked() ? AppTheme::color(scheme.secondaryContainer)
                                         : AppTheme::color(scheme.onSurface, 0.06));
            painter.drawRoundedRect(QRectF(rect()), 10, 10);
        }
        const QColor ink = AppTheme::color(isChecked() ? scheme.onSecondaryContainer : scheme.onSurfaceVariant);
        MaterialIcons::paint(painter, QRectF(padding, (height() - glyphSize) / 2.0, glyphSize, glyphSize), m_icon, ink);
        painter.setPen(ink);
        // The text starts after padding, icon and gap at x = 42; in the 230-pixel side panel that
        // leaves 176 pixels before the label is elided.
        const QRectF textBox(padding + glyphSize + iconGap, 0, width() - 2 * padding - glyphSize - iconGap, height());
        painter.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft,
                         fontMetrics().elidedText(text(), Qt::ElideRight, int(textBox.width())));
    }

private:
    char16_t m_icon;
};

} // namespace

SettingsTabsLayout::SettingsTabsLayout(const QList<SettingsTabItem> &tabs, QWidget *content, QWidget *footer,
                                       QWidget *parent)
    : QWidget(parent), m_content(content), m_footer(footer), m_grid(new QGridLayout(this))
{
    setObjectName(QStringLiteral("settingsTabsLayout"));
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(0);

    // The group is exclusive by default, so checking one tab unchecks the previous one, even
    // though the buttons change parents.
    auto *group = new QButtonGroup(this);
    for (const SettingsTabItem &item : tabs) {
        auto *button = new TabButton(item, this);
        button->setObjectName(QStringLiteral("settingsTab_") + QString::number(int(item.tab)));
        group->addButton(button);
        // The two lists run in parallel: tabButton() finds the index in one and uses it in the
        // other.
        m_buttons.append(button);
        m_tabs.append(item.tab);
        connect(button, &QAbstractButton::clicked, this, [this, tab = item.tab] { Q_EMIT tabClicked(tab); });
    }

    m_side = new QWidget(this);
    m_side->setObjectName(QStringLiteral("settingsSidePanel"));
    m_side->setFixedWidth(sidePanelWidth);
    m_sideLayout = new QVBoxLayout(m_side);
    m_sideLayout->setContentsMargins(0, 0, 0, 0);
    m_sideLayout->setSpacing(0);
    m_sideTabs = new QVBoxLayout;
    m_sideTabs->setSpacing(tabSpacing);
    m_sideLayout->addLayout(m_sideTabs);
    m_sideLayout->addStretch(1);
    m_side->hide();

    m_top = new QScrollArea(this);
    m_top->setObjectName(QStringLiteral("settingsTopRow"));
    m_top->setFrameShape(QFrame::NoFrame);
    m_top->setWidgetResizable(true);
    m_top->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_top->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_top->viewport()->setAutoFillBackground(false);
    auto *row = new QWidget;
    m_topTabs = new QHBoxLayout(row);
    m_topTabs->setContentsMargins(0, 0, 0, 0);
    m_topTabs->setSpacing(tabSpacing);
    m_topTabs->addStretch(1);
    // The row needs its layout before this call, and the scroll area owns the row afterwards.
    m_top->setWidget(row);
    // The scroll area fills its content by default; here the dialog's surface shows through.
    row->setAutoFillBackground(false);
    // The height of the scroll bar is reserved up front, so the buttons are not cut when it
    // appears.
    m_top->setFixedHeight(buttonHeight + m_top->horizontalScrollBar()->sizeHint().height());
    m_top->hide();

    m_content->setParent(this);
    if (m_footer != nullptr) {
        m_footer->setParent(this);
    }
    // Gives the widgets a valid place before the width is known.
    arrange(Arrangement::topRow);
    // Clearing the flag makes the first resize arrange again, whatever its width.
    m_arranged = false;
}

QAbstractButton *SettingsTabsLayout::tabButton(SettingsTab tab) const
{
    const qsizetype index = m_tabs.indexOf(tab);
    // A tab that was not passed to the constructor gives null, and setSelected() then leaves the
    // highlight as it is.
    return index < 0 ? nullptr : m_buttons.at(index);
}

void SettingsTabsLayout::setSelected(SettingsTab tab)
{
    if (QAbstractButton *button = tabButton(tab)) {
        button->setChecked(true);
    }
}

void SettingsTabsLayout::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const Arrangement wanted = arrangementFor(event->size().width());
    // Rearranging happens only when the limit is crossed: going from 1059 to 1060 switches to the
    // side panel, while 1060 to 1100 changes nothing here.
    if (!m_arranged || wanted != m_arrangement) {
        arrange(wanted);
        m_arranged = true;
    }
}

void SettingsTabsLayout::arrange(Arrangement arrangement)
{
    m_arrangement = arrangement;
    // Removing a widget that a layout does not hold does nothing, so the previous arrangement need
    // not be known.
    m_grid->removeWidget(m_side);
    m_grid->removeWidget(m_top);
    m_grid->removeWidget(m_content);
    if (m_footer != nullptr) {
        m_grid->removeWidget(m_footer);
        m_sideLayout->removeWidget(m_footer);
    }
    // The top row uses grid rows 0 to 4, the side panel columns 0 to 2. Without this reset, gaps
    // and stretches of the old arrangement would remain in the new one.
    for (int i = 0; i < 5; ++i) {
        m_grid->setColumnStretch(i, 0);
        m_grid->setRowStretch(i, 0);
        m_grid->setColumnMinimumWidth(i, 0);
        m_grid->setRowMinimumHeight(i, 0);
    }

    if (arrangement == Arrangement::sidePanel) {
        for (QAbstractButton *button : std::as_const(m_buttons)) {
            m_topTabs->removeWidget(button);
            m_sideTabs->removeWidget(button);
            button->setParent(m_side);
            button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            m_sideTabs->addWidget(button);
            // Changing the parent hides a widget, so it has to be shown again.
            button->show();
        }
        if (m_footer != nullptr) {
            m_footer->setParent(m_side);
            // Added after the stretch, the footer sits at the bottom of the side panel.
            m_sideLayout->addWidget(m_footer);
            m_footer->show();
        }
        m_top->hide();
        m_side->show();
        m_grid->addWidget(m_side, 0, 0);
        m_grid->setColumnMinimumWidth(1, panelGap);
        m_grid->addWidget(m_content, 0, 2);
        // The content takes all the width left over: at 1060 that is 1060 − 230 − 14 = 816.
        m_grid->setColumnStretch(2, 1);
        m_grid->setRowStretch(0, 1);
    } else {
        QWidget *row = m_top->widget();
        for (QAbstractButton *button : std::as_const(m_buttons)) {
            m_sideTabs->removeWidget(button);
            m_topTabs->removeWidget(button);
            button->setParent(row);
            // Fixed widths keep the labels whole in a narrow window; the row overflows and scrolls
            // instead of squeezing the buttons.
            button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
            // The last item is the stretch, so inserting just before it keeps the tabs in order
            // and packed to the left. The first button goes to index 0, the second to index 1.
            m_topTabs->insertWidget(m_topTabs->count() - 1, button);
            button->show();
        }
        m_side->hide();
        m_top->show();
        m_grid->addWidget(m_top, 0, 0);
        m_grid->setRowMinimumHeight(1, panelGap);
        m_grid->addWidget(m_content, 2, 0);
        m_grid->setRowStretch(2, 1);
        m_grid->setColumnStretch(0, 1);
        if (m_footer != nullptr) {
            // The footer may still belong to the side panel, which is hidden now and would hide it
            // too.
            m_footer->setParent(this);
            m_grid->setRowMinimumHeight(3, footerGap);
            m_grid->addWidget(m_footer, 4, 0);
            m_footer->show();
        }
    }
}

} // namespace quorvel::ui
