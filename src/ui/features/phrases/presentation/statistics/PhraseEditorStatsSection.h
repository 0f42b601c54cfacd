#pragma once

#include <QWidget>

namespace quorvel {
class PhraseEditorState;
}

namespace quorvel::ui {

class PhraseUsageChart;
class UsageCounters;
class UsageRangeSelector;

// The statistics block under the text of a stored phrase: the chart of the chosen range, the
// range selector and the four counters. It shows the editor's copies and follows their changes.
class PhraseEditorStatsSection final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int chartHeight = 220;

    explicit PhraseEditorStatsSection(PhraseEditorState *state, QWidget *parent = nullptr);

    [[nodiscard]] PhraseUsageChart *chart() const { return m_chart; }
    [[nodiscard]] UsageRangeSelector *rangeSelector() const { return m_selector; }
    [[nodiscard]] UsageCounters *counters() const { return m_counters; }

private:
    void refresh();

    PhraseEditorState *m_state;
    PhraseUsageChart *m_chart;
    UsageRangeSelector *m_selector;
    UsageCounters *m_counters;
};

} // namespace quorvel::ui
