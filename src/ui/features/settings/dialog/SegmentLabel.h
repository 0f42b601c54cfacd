#pragma once

#include <QFontMetrics>

#include <algorithm>
#include <QString>

namespace quorvel::ui {

// The caption of a segment: always one line, cut with an ellipsis when the segment is narrow.
class SegmentLabel
{
public:
    SegmentLabel() = delete;

    [[nodiscard]] static QString fit(const QString &text, const QFontMetrics &metrics, int width)
    {
        return metrics.elidedText(text, Qt::ElideRight, std::max(0, width));
    }
};

} // namespace quorvel::ui
