#pragma once

#include "ui/features/settings/dialog/SettingsTab.h"

#include <QList>
#include <QWidget>

class QAbstractButton;
class QGridLayout;
class QHBoxLayout;
class QScrollArea;
class QVBoxLayout;

namespace quorvel::ui {

// The tabs of the settings dialog around its content panel. From 1060 pixels of width on, the tabs
// stand in a side panel at the left with the footer under them; below that, in one horizontally
// scrolling row above the content, with the footer under the content.
class SettingsTabsLayout final : public QWidget
{
    Q_OBJECT

public:
    enum class Arrangement { sidePanel, topRow };

    static constexpr int sidePanelMinWidth = 1060;
    static constexpr int sidePanelWidth = 230;
    static constexpr int tabSpacing = 6;
    static constexpr int panelGap = 14;

    [[nodiscard]] static Arrangement arrangementFor(int width)
    {
        return width >= sidePanelMinWidth ? Arrangement::sidePanel : Arrangement::topRow;
    }

    // Takes the content panel and the footer (which may be null) as its children.
    SettingsTabsLayout(const QList<SettingsTabItem> &tabs, QWidget *content, QWidget *footer,
                       QWidget *parent = nullptr);

    [[nodiscard]] Arrangement arrangement() const { return m_arrangement; }
    [[nodiscard]] QAbstractButton *tabButton(SettingsTab tab) const;
    [[nodiscard]] QWidget *sidePanel() const { return m_side; }
    [[nodiscard]] QScrollArea *topRow() const { return m_top; }
    [[nodiscard]] QWidget *footer() const { return m_footer; }

    // Highlights the tab's button; does not announce it.
    void setSelected(SettingsTab tab);

Q_SIGNALS:
    void tabClicked(quorvel::ui::SettingsTab tab);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void arrange(Arrangement arrangement);

    QList<QAbstractButton *> m_buttons;
    QList<SettingsTab> m_tabs;
    QWidget *m_content;
    QWidget *m_footer;
    QGridLayout *m_grid;
    QWidget *m_side;
    QVBoxLayout *m_sideTabs;
    QVBoxLayout *m_sideLayout;
    QScrollArea *m_top;
    QHBoxLayout *m_topTabs;
    Arrangement m_arrangement = Arrangement::topRow;
    bool m_arranged = false;
};

} // namespace quorvel::ui
