#pragma once

#include <QDateTime>
#include <optional>

namespace quorvel {

struct ImportedDates
{
    QDateTime createdAt;
    QDateTime updatedAt;
};

// The dates an imported phrase or tag gets: the file's creation time or now, the file's change
// time or the creation time, and never a change before the creation.
[[nodiscard]] ImportedDates resolveImportedDates(const std::optional<QDateTime> &createdAt,
                                                 const std::optional<QDateTime> &updatedAt, const QDateTime &now);

} // namespace quorvel
