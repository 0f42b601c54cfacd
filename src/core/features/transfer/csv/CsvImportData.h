#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// One phrase row of a CSV file, as the import takes it. The text is never blank.
struct CsvImportRow
{
    QString text;
    qint64 usageCount = 0;
    qint64 totalUsageCount = 0;
    // Tag names, trimmed, none empty, in the row's order.
    QStringList tags;
    // None when the cell was missing or unparsable.
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
};

struct CsvImportData
{
    QList<CsvImportRow> rows;
    // Every tag name of every row once, in first-seen order, compared exactly.
    QStringList tagNames;
    // The code page the text was read in; empty for UTF-8, the format's own encoding.
    QString encoding;
    // False when the file has no header and most of its rows do not read as phrase rows: a text
    // that is no phrase table at all.
    bool looksLikePhraseTable = true;
};

} // namespace quorvel
