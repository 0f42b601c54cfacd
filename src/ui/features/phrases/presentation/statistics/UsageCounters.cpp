/*
 * Builds four caption-and-number columns in a flow layout and later rewrites only the numbers. The
 * constructor walks two parallel lists, captions and object names, and appends each value label to
 * m_values in the same order; setValues then addresses the labels by position. That order alone
 * ties a number to its caption, so the lists and the indexes in setValues must change together.
 */
#include "ui/features/phrases/presentation/statistics/UsageCounters.h"

#include "ui/theme/AppTypography.h"
#include "ui/widgets/FlowLayout.h"

#include <QLabel>
#include <QVBoxLayout>

namespace quorvel::ui {

namespace {

constexpr int counterMinimumWidth = 96;

} // namespace

UsageCounters::UsageCounters(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("usageCounters"));
    auto *flow = new FlowLayout(this, 16, 10);
    flow->setContentsMargins(0, 0, 0, 0);
    const QStringList captions{QStringLiteral("Сброс"), QStringLiteral("Всего"), QStringLiteral("За 7 дней"),
                               QStringLiteral("За 30 дней")};
    const QStringList names{QStringLiteral("usageCountValue"), QStringLiteral("totalUsageCountValue"),
                            QStringLiteral("lastWeekCountValue"), QStringLiteral("lastMonthCountValue")};
    for (qsizetype i = 0; i < captions.size(); ++i) {
        auto *counter = new QWidget(this);
        counter->setMinimumWidth(counterMinimumWidth);
        auto *column = new QVBoxLayout(counter);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(2);
        auto *caption = new QLabel(captions.at(i), counter);
        caption->setProperty("role", QStringLiteral("secondaryText"));
        caption->setFont(AppTypography::font(AppTypography::Style::bodySmall));
        auto *value = new QLabel(QStringLiteral("0"), counter);
        value->setObjectName(names.at(i));
        value->setFont(AppTypography::font(AppTypography::Style::titleMedium));
        // Taking the label's font back and changing only its weight keeps the family and size of
        // titleMedium.
        QFont bold = value->font();
        bold.setWeight(QFont::Bold);
        value->setFont(bold);
        column->addWidget(caption);
        column->addWidget(value);
        flow->addWidget(counter);
        m_values.append(value);
    }
}

// Relies on the constructor having appended all four labels, since `at` needs an existing index.
// Numbers are written without digit grouping, so 12500 shows as "12500".
void UsageCounters::setValues(const Values &values)
{
    m_values.at(0)->setText(QString::number(values.usage));
    m_values.at(1)->setText(QString::number(values.total));
    m_values.at(2)->setText(QString::number(values.lastWeek));
    m_values.at(3)->setText(QString::number(values.lastMonth));
}

} // namespace quorvel::ui
