/*
 * Works out the usage chart's vertical extent and label spacing from its counts.
 */
#include "core/features/phrases/statistics/UsageChartScale.h"

#include <algorithm>

namespace quorvel {

UsageChartScale::UsageChartScale(const QList<double> &counts, int labelCount) : m_labelCount(labelCount)
{
    for (const double count : counts) {
        m_maximum = std::max(m_maximum, count);
    }
    // Rounds up, so the labels stay within the target: 7 buckets give (7 + 5) / 6 = 2.
    m_labelStep = std::max(1, (labelCount + targetLabelCount - 1) / targetLabelCount);
}

QList<double> UsageChartScale::gridValues(double maximum)
{
    const double interval = maximum / 3.0;
    // The top line is the maximum itself, free of rounding from multiplying the third back.
    return {0.0, interval, 2 * interval, maximum};
}

QList<int> UsageChartScale::labelIndices() const
{
    QList<int> indices;
    for (int index = 0; index < m_labelCount; index += m_labelStep) {
        indices.append(index);
    }
    return indices;
}

} // namespace quorvel
