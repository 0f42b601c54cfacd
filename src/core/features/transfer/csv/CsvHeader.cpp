/*
 * Recognises a header from its first two cells; a one-cell row passes on "text" alone.
 */
#include "core/features/transfer/csv/CsvHeader.h"

namespace quorvel {

bool isCsvHeader(const QStringList &row)
{
    if (row.isEmpty() || row.first().trimmed().toLower() != QStringLiteral("text"))
        return false;
    return row.size() == 1 || row.at(1).trimmed().toLower() == QStringLiteral("usagecount");
}

} // namespace quorvel
