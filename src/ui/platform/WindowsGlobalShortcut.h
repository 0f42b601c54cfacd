#pragma once

#include "ui/platform/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <optional>

namespace quorvel::ui {

// The global shortcut of Windows: a hot key registered for the program's thread, whose WM_HOTKEY messages a native
// event filter takes. A key another program has registered is refused with ERROR_HOTKEY_ALREADY_REGISTERED.
class WindowsGlobalShortcut final : public GlobalShortcut, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The virtual-key code of a toolkit key; nothing for keys without one.
    [[nodiscard]] static std::optional<unsigned> virtualKeyOf(Qt::Key key);

    WindowsGlobalShortcut();
    ~WindowsGlobalShortcut() override;

    void setKey(const QKeySequence &key) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void release();

    bool m_registered = false;
};

} // namespace quorvel::ui
