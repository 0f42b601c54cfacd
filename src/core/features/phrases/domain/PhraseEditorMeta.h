#pragma once

#include <QDateTime>
#include <QList>
#include <optional>

namespace quorvel {

// What the phrase editor shows about a stored phrase: its counters, history and dates. Present only when an
// existing phrase is edited.
struct PhraseEditorMeta
{
    qint64 usageCount = 0;
    qint64 totalUsageCount = 0;
    // Milliseconds since the epoch, oldest first.
    std::optional<QList<qint64>> usageHistory;
    QDateTime createdAt;
    std::optional<QDateTime> updatedAt;
};

} // namespace quorvel
