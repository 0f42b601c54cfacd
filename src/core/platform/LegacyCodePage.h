#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace quorvel::platform {

// The text of bytes in Windows-1251, the code page in which Russian Windows programs save "ANSI"
// text; none when no converter is available or the bytes hold a code the page does not define.
// Uses the toolkit's converter where it knows the page (with ICU), else the system's: iconv, or the
// Windows code-page API.
[[nodiscard]] std::optional<QString> decodeWindows1251(QByteArrayView bytes);

} // namespace quorvel::platform
