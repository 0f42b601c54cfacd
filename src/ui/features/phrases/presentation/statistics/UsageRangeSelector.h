#pragma once

#include "core/features/phrases/statistics/PhraseUsageRange.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;

namespace quorvel::ui {

// The four ranges of the usage chart as one segmented control: exactly one segment is chosen,
// shown filled, without a check mark.
class UsageRangeSelector final : public QWidget
{
    Q_OBJECT

public:
    explicit UsageRangeSelector(PhraseUsageRange range, QWidget *parent = nullptr);

    [[nodiscard]] PhraseUsageRange range() const;
    void setRange(PhraseUsageRange range);
    [[nodiscard]] QAbstractButton *button(PhraseUsageRange range) const;

    // The object name of a range's segment, for finding it from outside.
    [[nodiscard]] static QString segmentName(PhraseUsageRange range);

Q_SIGNALS:
    // The user chose another range.
    void rangeChosen(PhraseUsageRange range);

private:
    QButtonGroup *m_group;
};

} // namespace quorvel::ui
