// Built on Windows only; the guard keeps a stray build elsewhere from reaching <windows.h>.
#include <QtGlobal>

#if defined(Q_OS_WIN)

#include "ui/platform/WindowsGlobalShortcut.h"

#include "core/logging/AppLogger.h"

#include <QCoreApplication>
#include <QKeyCombination>
#include <windows.h>

namespace quorvel::ui {

namespace {

// The program registers one hot key; the id only has to be unique within the thread.
constexpr int hotKeyId = 0x5146;

// Builds the flags for RegisterHotKey: Ctrl+Shift gives MOD_NOREPEAT, MOD_SHIFT and MOD_CONTROL
// together. Other toolkit modifiers, such as the keypad flag, are dropped.
UINT modifiersOf(Qt::KeyboardModifiers modifiers)
{
    // Without MOD_NOREPEAT a held key would open the palette again and again.
    UINT flags = MOD_NOREPEAT;
    if (modifiers.testFlag(Qt::ShiftModifier))
        flags |= MOD_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        flags |= MOD_CONTROL;
    if (modifiers.testFlag(Qt::AltModifier))
        flags |= MOD_ALT;
    if (modifiers.testFlag(Qt::MetaModifier))
        flags |= MOD_WIN;
    return flags;
}

} // namespace

std::optional<unsigned> WindowsGlobalShortcut::virtualKeyOf(Qt::Key key)
{
    // Toolkit and Windows both use the ASCII code of the capital letter or digit here, so Key_A
    // (0x41) passes through unchanged.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return unsigned(key);
    }
    // Both number the function keys in one run, so the distance from F1 carries over: F5 is VK_F1
    // + 4, or 0x74.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24) {
        return unsigned(VK_F1 + (key - Qt::Key_F1));
    }
    switch (key) {
    case Qt::Key_Space:
        return VK_SPACE;
    case Qt::Key_Escape:
        return VK_ESCAPE;
    case Qt::Key_Tab:
        return VK_TAB;
    case Qt::Key_Backspace:
        return VK_BACK;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return VK_RETURN;
    case Qt::Key_Insert:
        return VK_INSERT;
    case Qt::Key_Delete:
        return VK_DELETE;
    case Qt::Key_Pause:
        return VK_PAUSE;
    case Qt::Key_Print:
        return VK_SNAPSHOT;
    case Qt::Key_Home:
        return VK_HOME;
    case Qt::Key_End:
        return VK_END;
    case Qt::Key_Left:
        return VK_LEFT;
    case Qt::Key_Up:
        return VK_UP;
    case Qt::Key_Right:
        return VK_RIGHT;
    case Qt::Key_Down:
        return VK_DOWN;
    case Qt::Key_PageUp:
        return VK_PRIOR;
    case Qt::Key_PageDown:
        return VK_NEXT;
    case Qt::Key_Comma:
        return VK_OEM_COMMA;
    case Qt::Key_Period:
        return VK_OEM_PERIOD;
    case Qt::Key_Minus:
        return VK_OEM_MINUS;
    // Plus and equals give the same virtual key, so a sequence written with either one registers
    // the same hot key.
    case Qt::Key_Plus:
    case Qt::Key_Equal:
        return VK_OEM_PLUS;
    default:
        return std::nullopt;
    }
}

WindowsGlobalShortcut::WindowsGlobalShortcut()
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

WindowsGlobalShortcut::~WindowsGlobalShortcut()
{
    // The application object may already be gone when this is destroyed; the hot key is given back
    // in either case.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    release();
}

// Drops the old hot key before anything else, since the same id is used again and an empty or
// unsupported key must leave none registered. Each way out sets a status.
void WindowsGlobalShortcut::setKey(const QKeySequence &key)
{
    release();
    if (key.isEmpty()) {
        setStatus(GlobalShortcutStatus::off);
        return;
    }
    // Just the first chord of a sequence counts: "Ctrl+K, Ctrl+C" registers Ctrl+K.
    const QKeyCombination combination = key[0];
    const std::optional<unsigned> virtualKey = virtualKeyOf(combination.key());
    if (!virtualKey) {
        setStatus(GlobalShortcutStatus::unsupportedKey);
        return;
    }
    // Registered for the thread (no window): the message arrives through the event loop's own queue.
    if (RegisterHotKey(nullptr, hotKeyId, modifiersOf(combination.keyboardModifiers()), *virtualKey)) {
        m_registered = true;
        setStatus(GlobalShortcutStatus::active);
        return;
    }
    // Read before anything is logged, because later system calls may overwrite the thread's last
    // error.
    const DWORD error = GetLastError();
    if (error == ERROR_HOTKEY_ALREADY_REGISTERED) {
        AppLogger::warn(LogChannel::ui, QStringLiteral("global shortcut held by another program"));
        setStatus(GlobalShortcutStatus::taken);
        return;
    }
    // Any other failure is shown as an unsupported key; the error number goes to the log alone.
    AppLogger::warn(LogChannel::ui, QStringLiteral("global shortcut not registered"),
                    QStringLiteral("error ") + QString::number(error));
    setStatus(GlobalShortcutStatus::unsupportedKey);
}

// Must run on the thread that registered the key, as Windows keeps a hot key without a window per
// thread. Does nothing when none is registered, so repeated calls are harmless.
void WindowsGlobalShortcut::release()
{
    if (m_registered) {
        UnregisterHotKey(nullptr, hotKeyId);
        m_registered = false;
    }
}

bool WindowsGlobalShortcut::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    // A WM_HOTKEY still in the queue after release() is not taken as an activation.
    if (!m_registered || eventType != "windows_generic_MSG") {
        return false;
    }
    const auto *msg = static_cast<const MSG *>(message);
    if (msg->message != WM_HOTKEY || msg->wParam != WPARAM(hotKeyId)) {
        return false;
    }
    // Queued, so the receivers run after this filter has returned and may call setKey()
    // themselves.
    QMetaObject::invokeMethod(this, &GlobalShortcut::activated, Qt::QueuedConnection);
    return true;
}

} // namespace quorvel::ui

#endif
