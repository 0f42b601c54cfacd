#pragma once

#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/dialog/SettingsTab.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QScrollArea;

namespace quorvel {
class RecordValue;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class CardsSettingsSection;
class DialogTitleRow;
class ExportImportSection;
class ListSettingsSection;
class ScrollEdgeHints;
class SettingsTabsLayout;
class ThemeAccentSection;
class TransferHandlers;

// The content of the settings dialog: the title row, and a body sized to the window with the tabs
// around one scrolling panel that holds all four sections, only the chosen one visible. It keeps no
// copy of the preferences: every refresh reads them from the store.
class SettingsDialogView final : public QWidget
{
    Q_OBJECT

public:
    static constexpr QSize horizontalRoom{96, 140};
    static constexpr QSize minimumBody{220, 240};
    static constexpr QSize maximumBody{1120, 760};
    static constexpr int bodyMargin = 8;

    SettingsDialogView(SettingsDialogInputs inputs, std::function<void()> onClose, QWidget *parent = nullptr);

    // Window width − 96 within 220…1120, window height − 140 within 240…760.
    [[nodiscard]] static QSize bodySize(QSize window);

    [[nodiscard]] SettingsTab selectedTab() const { return m_tab; }
    void selectTab(SettingsTab tab);

    // Writes the value only when it differs from the stored one, then refreshes. Returns whether it wrote.
    bool updateSetting(const QString &key, const RecordValue &value);
    // Reads every preference again and shows it.
    void refresh();

    [[nodiscard]] QWidget *body() const { return m_body; }
    [[nodiscard]] SettingsTabsLayout *tabs() const { return m_tabs; }
    [[nodiscard]] QScrollArea *contentPanel() const { return m_panel; }
    [[nodiscard]] ScrollEdgeHints *edgeHints() const { return m_hints; }
    [[nodiscard]] CardsSettingsSection *cardsSection() const { return m_cards; }
    [[nodiscard]] ThemeAccentSection *themeSection() const { return m_theme; }
    [[nodiscard]] ListSettingsSection *listSection() const { return m_list; }
    [[nodiscard]] ExportImportSection *transferSection() const { return m_transfer; }
    [[nodiscard]] DialogTitleRow *titleRow() const { return m_title; }
    [[nodiscard]] const TransferHandlers &transferHandlers() const { return *m_handlers; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[nodiscard]] QWidget *buildPanel();
    [[nodiscard]] QWidget *buildFooter();
    void connectSections();
    void fitToHost();
    void applyThemeColors();

    SettingsDialogInputs m_inputs;
    std::shared_ptr<const TransferHandlers> m_handlers;
    SettingsTab m_tab = SettingsTab::cards;
    DialogTitleRow *m_title = nullptr;
    QWidget *m_body = nullptr;
    SettingsTabsLayout *m_tabs = nullptr;
    QScrollArea *m_panel = nullptr;
    ScrollEdgeHints *m_hints = nullptr;
    CardsSettingsSection *m_cards = nullptr;
    ThemeAccentSection *m_theme = nullptr;
    ListSettingsSection *m_list = nullptr;
    ExportImportSection *m_transfer = nullptr;
    StoreListenable *m_listenable = nullptr;
    QTimer m_refresh;
};

} // namespace quorvel::ui
