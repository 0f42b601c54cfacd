#pragma once

#include <QWidget>

class QLabel;
class QSlider;

namespace quorvel::ui {

class QuickFindSettingsRows;
class SegmentedControl;
class ToggleWithNoteRow;

// How the list of cards behaves: the number of columns, the re-sorting by use, clearing the filters
// after a use, searching in both keyboard layouts, how many uses each phrase remembers, and quick find
// from any window.
class ListSettingsSection final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int historyMin = 50;
    static constexpr int historyMax = 500;
    static constexpr int historyStep = 50;

    explicit ListSettingsSection(QWidget *parent = nullptr);

    void setValues(qint64 columns, bool autoResort, bool clearFiltersOnUsage, qint64 historyLimit);
    void setKeyboardLayoutSearch(bool on);

    // The slider's position as the stored limit: the nearest step within 50…500.
    [[nodiscard]] static int snapHistoryLimit(int value);
    [[nodiscard]] static QString historyLine(qint64 limit);

    [[nodiscard]] SegmentedControl *columnsControl() const { return m_columns; }
    [[nodiscard]] ToggleWithNoteRow *autoResortRow() const { return m_autoResort; }
    [[nodiscard]] ToggleWithNoteRow *clearFiltersRow() const { return m_clearFilters; }
    [[nodiscard]] ToggleWithNoteRow *keyboardLayoutRow() const { return m_keyboardLayout; }
    [[nodiscard]] QSlider *historySlider() const { return m_history; }
    [[nodiscard]] QLabel *historyLabel() const { return m_historyLine; }
    [[nodiscard]] QuickFindSettingsRows *quickFindRows() const { return m_quickFind; }

Q_SIGNALS:
    void columnsChosen(qint64 columns);
    void autoResortChosen(bool on);
    void clearFiltersOnUsageChosen(bool on);
    void keyboardLayoutSearchChosen(bool on);
    void historyLimitChosen(qint64 limit);

private:
    void showHistory(int limit);

    SegmentedControl *m_columns;
    ToggleWithNoteRow *m_autoResort;
    ToggleWithNoteRow *m_clearFilters;
    ToggleWithNoteRow *m_keyboardLayout;
    QLabel *m_historyLine;
    QLabel *m_historyValue;
    QSlider *m_history;
    QuickFindSettingsRows *m_quickFind;
};

} // namespace quorvel::ui
