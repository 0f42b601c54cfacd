#pragma once

#include <QList>

namespace quorvel {

// The axes of the usage chart, worked out from its counts: the vertical extent with its grid
// lines, and which buckets carry a label under the axis.
class UsageChartScale
{
public:
    // At most this many labels fit under the axis.
    static constexpr int targetLabelCount = 6;

    UsageChartScale(const QList<double> &counts, int labelCount);

    // From 0 up to the largest count, and never below 1.
    [[nodiscard]] double maximum() const { return m_maximum; }
    // A horizontal grid line at every multiple of this: a third of the maximum.
    [[nodiscard]] double gridInterval() const { return m_maximum / 3.0; }
    // The grid lines' values, the base line at 0 included.
    [[nodiscard]] QList<double> gridValues() const { return gridValues(m_maximum); }
    [[nodiscard]] static QList<double> gridValues(double maximum);

    // A label at every this-many buckets: 2 of 12 months, 5 of 30 days, 2 of 7 days, 4 of 24 hours.
    [[nodiscard]] int labelStep() const { return m_labelStep; }
    // The buckets that carry a label: 0, the step, twice the step, ... while inside the axis.
    [[nodiscard]] QList<int> labelIndices() const;

private:
    double m_maximum = 1;
    int m_labelCount = 0;
    int m_labelStep = 1;
};

} // namespace quorvel
