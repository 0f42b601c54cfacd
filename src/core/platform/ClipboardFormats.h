#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The clipboard keys under which image bytes of one type are offered. Everywhere the MIME type; on Windows also
// the native format name programs there look for ("PNG", "JFIF", ...), when the type has one.
[[nodiscard]] QStringList clipboardImageFormatKeys(const QString &mimeType, const QString &windowsFormatName);

} // namespace quorvel
