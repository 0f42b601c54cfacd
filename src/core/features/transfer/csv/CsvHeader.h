#pragma once

#include <QStringList>

namespace quorvel {

// Whether the first row of a CSV file is the header: its first cell is "text" and its second, when
// there is one, "usageCount", compared trimmed and in any letter case. The other names are not
// looked at; columns are always taken by position.
[[nodiscard]] bool isCsvHeader(const QStringList &row);

} // namespace quorvel
