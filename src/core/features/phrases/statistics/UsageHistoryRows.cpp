/*
 * Sorts a copy of the history, so its stored order does not matter, and turns each timestamp into
 * a numbered, formatted row.
 */
#include "core/features/phrases/statistics/UsageHistoryRows.h"

#include "core/features/phrases/editor/PhraseEditorStrings.h"

#include <algorithm>
#include <functional>

namespace quorvel {

QList<UsageHistoryRow> usageHistoryRows(const QList<qint64> &history)
{
    QList<qint64> newestFirst = history;
    std::sort(newestFirst.begin(), newestFirst.end(), std::greater<>());
    QList<UsageHistoryRow> rows;
    rows.reserve(newestFirst.size());
    const int count = int(newestFirst.size());
    for (int position = 0; position < count; ++position) {
        const qint64 usedAt = newestFirst.at(position);
        // Of 5 uses, position 0 gets 5 and position 4 gets 1, so adding a newer use leaves the
        // older numbers unchanged.
        const int number = count - position;
        rows.append({usedAt, number, PhraseEditorStrings::dateTime(QDateTime::fromMSecsSinceEpoch(usedAt)),
                     PhraseEditorStrings::historyRecord(number)});
    }
    return rows;
}

} // namespace quorvel
