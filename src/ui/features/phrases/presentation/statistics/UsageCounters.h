#pragma once

#include <QWidget>

class QLabel;

namespace quorvel::ui {

// The four numbers under the usage chart, each a caption over a bold value, wrapping onto a
// second line when the column is narrow.
class UsageCounters final : public QWidget
{
    Q_OBJECT

public:
    struct Values
    {
        qint64 usage = 0;
        qint64 total = 0;
        int lastWeek = 0;
        int lastMonth = 0;
    };

    explicit UsageCounters(QWidget *parent = nullptr);

    void setValues(const Values &values);

    // The value labels, in the order "Сброс", "Всего", "За 7 дней", "За 30 дней".
    [[nodiscard]] QList<QLabel *> valueLabels() const { return m_values; }

private:
    QList<QLabel *> m_values;
};

} // namespace quorvel::ui
