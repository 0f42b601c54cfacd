#include "ui/platform/NativeClipboard.h"

#include <QtGlobal>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace quorvel::ui {

#ifdef Q_OS_WIN

namespace {

// The clipboard is the system's one shared object: opened for as short as the copy takes, and always closed again.
class OpenedClipboard
{
public:
    OpenedClipboard() : m_open(OpenClipboard(nullptr) != FALSE) {}
    ~OpenedClipboard()
    {
        if (m_open)
            CloseClipboard();
    }
    OpenedClipboard(const OpenedClipboard &) = delete;
    OpenedClipboard &operator=(const OpenedClipboard &) = delete;

    [[nodiscard]] bool isOpen() const { return m_open; }

private:
    bool m_open;
};

} // namespace

QByteArray NativeClipboard::tiff()
{
    if (!IsClipboardFormatAvailable(CF_TIFF))
        return {};
    const OpenedClipboard clipboard;
    if (!clipboard.isOpen())
        return {};
    HANDLE handle = GetClipboardData(CF_TIFF);
    if (handle == nullptr)
        return {};
    const void *bytes = GlobalLock(handle);
    if (bytes == nullptr)
        return {};
    // The block may be longer than the file; a TIFF reader follows its offsets and never reads the rest.
    QByteArray copy(static_cast<const char *>(bytes), static_cast<qsizetype>(GlobalSize(handle)));
    GlobalUnlock(handle);
    return copy;
}

#else

QByteArray NativeClipboard::tiff()
{
    return {};
}

#endif

} // namespace quorvel::ui
