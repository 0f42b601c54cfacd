#pragma once

#include <QList>
#include <QString>

namespace quorvel {

// One line of the copy history: when the phrase was used and its running number.
struct UsageHistoryRow
{
    qint64 usedAtMs = 0;
    int number = 0;
    QString title;    // the moment, "dd.MM.yyyy HH:mm"
    QString subtitle; // "Запись #n"

    friend bool operator==(const UsageHistoryRow &, const UsageHistoryRow &) = default;
};

// The history newest first; the newest use carries the number of uses, the oldest carries 1.
[[nodiscard]] QList<UsageHistoryRow> usageHistoryRows(const QList<qint64> &history);

} // namespace quorvel
