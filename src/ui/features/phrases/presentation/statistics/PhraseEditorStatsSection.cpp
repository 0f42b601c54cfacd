/*
 * Stacks the usage chart, the range selector and the counters, and keeps all three in step with
 * the editor state. A chosen range goes to the state first; the state's signal then leads to
 * refresh(), which reads everything back, so the widgets never update each other directly.
 */
#include "ui/features/phrases/presentation/statistics/PhraseEditorStatsSection.h"

#include "core/features/phrases/editor/PhraseEditorState.h"
#include "ui/features/phrases/presentation/statistics/PhraseUsageChart.h"
#include "ui/features/phrases/presentation/statistics/UsageCounters.h"
#include "ui/features/phrases/presentation/statistics/UsageRangeSelector.h"
#include "ui/theme/AppTypography.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorvel::ui {

PhraseEditorStatsSection::PhraseEditorStatsSection(PhraseEditorState *state, QWidget *parent)
    : QWidget(parent), m_state(state), m_chart(new PhraseUsageChart(this)),
      m_selector(new UsageRangeSelector(state->range(), this)), m_counters(new UsageCounters(this))
{
    setObjectName(QStringLiteral("phraseEditorStatsSection"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto *heading = new QLabel(QStringLiteral("Статистика использования"), this);
    heading->setFont(AppTypography::font(AppTypography::Style::titleSmall));
    layout->addWidget(heading);
    m_chart->setFixedHeight(chartHeight);
    layout->addWidget(m_chart);
    layout->addWidget(m_selector);
    layout->addWidget(m_counters);

    connect(m_selector, &UsageRangeSelector::rangeChosen, state, &PhraseEditorState::setRange);
    connect(state, &PhraseEditorState::rangeChanged, this, &PhraseEditorStatsSection::refresh);
    connect(state, &PhraseEditorState::statisticsChanged, this, &PhraseEditorStatsSection::refresh);
    // The first fill is done by hand, as the signals report only later changes. It gives the chart
    // its first series, which appears without animation.
    refresh();
}

// One slot serves both signals and reloads every part. That is cheap for the chart, which ignores
// a series equal to the one it has, so its animation does not restart without a change.
void PhraseEditorStatsSection::refresh()
{
    m_selector->setRange(m_state->range());
    m_chart->setSeries(m_state->usageSeries());
    // The values are matched to the counters by position: the usage count, the total, then the
    // last 7 and 30 days.
    m_counters->setValues(
        {m_state->usageCount(), m_state->totalUsageCount(), m_state->countInDays(7), m_state->countInDays(30)});
}

} // namespace quorvel::ui
