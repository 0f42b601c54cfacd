/*
 * Fills in missing creation and change times and lifts a change time that lies before the
 * creation.
 */
#include "core/features/transfer/common/ImportedDates.h"

namespace quorvel {

ImportedDates resolveImportedDates(const std::optional<QDateTime> &createdAt, const std::optional<QDateTime> &updatedAt,
                                   const QDateTime &now)
{
    const QDateTime created = createdAt.value_or(now);
    // With both dates missing, both results equal `now`.
    const QDateTime updated = updatedAt.value_or(created);
    return ImportedDates{created, updated < created ? created : updated};
}

} // namespace quorvel
