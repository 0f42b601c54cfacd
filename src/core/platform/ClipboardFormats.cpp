#include "core/platform/ClipboardFormats.h"

namespace quorvel {

QStringList clipboardImageFormatKeys(const QString &mimeType, const QString &windowsFormatName)
{
    QStringList keys{mimeType};
#ifdef Q_OS_WIN
    if (!windowsFormatName.isEmpty()) {
        // Qt registers a clipboard format of this name for such a key.
        keys.append(QStringLiteral("application/x-qt-windows-mime;value=\"") + windowsFormatName + u'"');
    }
#else
    Q_UNUSED(windowsFormatName)
#endif
    return keys;
}

} // namespace quorvel
