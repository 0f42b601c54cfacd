#pragma once

#include "core/theme/TagColors.h"

#include <QStringView>

namespace quorvel {

// The colour an imported tag gets when the file names none: picked from the palette by the sum of
// the name's UTF-16 code units, so the same name always gets the same colour.
[[nodiscard]] quint32 defaultTagColorFor(QStringView name);

} // namespace quorvel
