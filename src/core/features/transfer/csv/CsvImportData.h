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
};

} // namespace quorvel
