#pragma once

#include <QWidget>
#include <limits>
#include <memory>

namespace quorvel {
class DialogOpenFlag;
class RecordStore;
class SearchTextBuffer;
class SnackBarCenter;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class HomeModeToggle;
class TitleBarSearchField;

// The search field and the mode switch side by side, centred over the whole title bar. The field
// narrows when the bar is too narrow for it next to the bar's left and right parts.
class TitleBarCenterControls final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int spacing = 8;
    static constexpr int minimumSearchWidth = 180;
    // Below the rule's minimum only when the controls would otherwise cover the bar's other parts.
    static constexpr int narrowestSearchWidth = 120;
    // What the bar's actions and caption buttons need beside the centred controls.
    static constexpr int reservedWidth = 320 + 128;

    // A failed write of the mode is said through `notices`, which outlives the controls.
    TitleBarCenterControls(SearchTextBuffer &searchText, const DialogOpenFlag &dialogFlag,
                           std::shared_ptr<RecordStore> settings, SnackBarCenter &notices, bool compact,
                           QWidget *parent = nullptr);

    // The field's width in a bar `barWidth` wide; a bar without a finite width keeps the default.
    [[nodiscard]] static int searchFieldWidth(qreal barWidth, bool compact);
    [[nodiscard]] static int defaultSearchWidth(bool compact) { return compact ? 320 : 360; }

    // Follows the width of the bar the controls are centred in. `room` is the most the controls may take beside the
    // bar's other parts; the field gives up what they lack, down to narrowestSearchWidth.
    void setBarWidth(qreal barWidth, int room = std::numeric_limits<int>::max());

    [[nodiscard]] TitleBarSearchField *searchField() const { return m_search; }
    [[nodiscard]] HomeModeToggle *modeToggle() const { return m_toggle; }

private:
    void updateHint();

    std::shared_ptr<RecordStore> m_settings;
    bool m_compact;
    TitleBarSearchField *m_search;
    HomeModeToggle *m_toggle;
    StoreListenable *m_modeListenable;
};

} // namespace quorvel::ui
