#pragma once

#include <QString>
#include <QStringView>

namespace quorvel {

// The form under which imports compare tag and filter names (and image titles): trimmed, lower
// case, every run of whitespace made one space. "  Work  Mail" and "work mail" are the same name.
[[nodiscard]] QString normalizeLabelName(QStringView name);

} // namespace quorvel
