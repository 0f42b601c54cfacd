// Built where the toolkit may run on X11; empty when compiled for Windows (the Windows check compiles every file).
#include <QtGlobal>

#if defined(QUORVEL_HAS_X11_SHORTCUTS) && !defined(Q_OS_WIN)

#include "ui/platform/X11GlobalShortcut.h"

#include "core/logging/AppLogger.h"

#include <QGuiApplication>
#include <QKeyCombination>
#include <array>
#include <memory>
#include <xcb/xcb.h>

namespace quorvel::ui {

namespace {

// NumLock sits on Mod2 on every desktop that sets one up; CapsLock is the Lock modifier.
constexpr quint16 numLockMask = XCB_MOD_MASK_2;
// A grab matches one exact modifier state, so the locks are spelled out. For Ctrl (4) the four
// grabs use 4, 6, 20 and 22.
constexpr std::array<quint16, 4> lockVariants = {0, XCB_MOD_MASK_LOCK, numLockMask,
                                                 quint16(XCB_MOD_MASK_LOCK | numLockMask)};
// Applied to the state of an incoming key press to drop the locks and the pointer buttons: Ctrl
// with NumLock arrives as 20 and leaves 4.
constexpr quint16 modifiersThatCount = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_4;
constexpr quint8 accessErrorCode = 10; // BadAccess

// xcb allocates replies with malloc, so they must go back through free and not delete.
struct FreeDeleter
{
    void operator()(void *memory) const { std::free(memory); }
};

// Null without a GUI application or on a platform other than X11. The connection belongs to the
// toolkit and must not be closed here.
xcb_connection_t *connectionOfThisProgram()
{
    const auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

bool X11GlobalShortcut::isAvailable()
{
    return connectionOfThisProgram() != nullptr;
}

std::optional<quint32> X11GlobalShortcut::keySymbolOf(Qt::Key key)
{
    // Must come before the printable range, which also contains the capitals: letters are looked
    // up by their lower-case symbol, so Key_Q (0x51) becomes 0x71, the one in the unshifted
    // column.
    if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        return quint32(key - Qt::Key_A + 'a');
    }
    // Printable ASCII has the same values as toolkit keys and as X11 symbols.
    if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) {
        return quint32(key);
    }
    // The function key symbols are consecutive: F5 is 0xffbe + 4 = 0xffc2.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F35) {
        return quint32(0xffbe + (key - Qt::Key_F1));
    }
    switch (key) {
    case Qt::Key_Escape:
        return 0xff1b;
    case Qt::Key_Tab:
        return 0xff09;
    case Qt::Key_Backspace:
        return 0xff08;
    case Qt::Key_Return:
        return 0xff0d;
    case Qt::Key_Enter:
        return 0xff8d;
    case Qt::Key_Insert:
        return 0xff63;
    case Qt::Key_Delete:
        return 0xffff;
    case Qt::Key_Pause:
        return 0xff13;
    case Qt::Key_Print:
        return 0xff61;
    case Qt::Key_Home:
        return 0xff50;
    case Qt::Key_End:
        return 0xff57;
    case Qt::Key_Left:
        return 0xff51;
    case Qt::Key_Up:
        return 0xff52;
    case Qt::Key_Right:
        return 0xff53;
    case Qt::Key_Down:
        return 0xff54;
    case Qt::Key_PageUp:
        return 0xff55;
    case Qt::Key_PageDown:
        return 0xff56;
    default:
        return std::nullopt;
    }
}

quint16 X11GlobalShortcut::modifierMaskOf(Qt::KeyboardModifiers modifiers)
{
    quint16 mask = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers.testFlag(Qt::ControlModifier))
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers.testFlag(Qt::AltModifier))
        mask |= XCB_MOD_MASK_1;
    if (modifiers.testFlag(Qt::MetaModifier))
        mask |= XCB_MOD_MASK_4;
    return mask;
}

X11GlobalShortcut::X11GlobalShortcut() : m_connection(connectionOfThisProgram()), m_root(0)
{
    // Without a connection the root stays 0 and is not used: setKey() reports `unavailable` before
    // any request is made.
    if (m_connection != nullptr) {
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11GlobalShortcut::~X11GlobalShortcut()
{
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    release();
}

// Replaces the current grab. The old one is released first, while m_keyCode and m_modifiers still
// describe it. An empty key is checked before the connection, so clearing the shortcut reports
// `off` even where X11 is absent.
void X11GlobalShortcut::setKey(const QKeySequence &key)
{
    release();
    m_grabSequences.clear();
    if (key.isEmpty()) {
        setStatus(GlobalShortcutStatus::off);
        return;
    }
    if (m_connection == nullptr) {
        setStatus(GlobalShortcutStatus::unavailable);
        return;
    }
    const QKeyCombination combination = key[0];
    const std::optional<quint32> symbol = keySymbolOf(combination.key());
    // keyCodeOf() reads from the connection, so this has to stay below the null check.
    const std::optional<quint8> code = symbol ? keyCodeOf(*symbol) : std::nullopt;
    if (!code) {
        setStatus(GlobalShortcutStatus::unsupportedKey);
        return;
    }
    // Stored before the grabs are sent, because release() needs the same key code and modifiers to
    // undo them.
    m_keyCode = code;
    m_modifiers = modifierMaskOf(combination.keyboardModifiers());
    // Unchecked requests: a refusal arrives later through the event queue, so nothing here waits for the server.
    for (const quint16 variant : lockVariants) {
        // The asynchronous modes keep keyboard and pointer events flowing; a synchronous grab
        // would freeze them until the client allowed them again.
        const xcb_void_cookie_t cookie = xcb_grab_key(m_connection, 1, m_root, quint16(m_modifiers | variant), *code,
                                                      XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        // An error carries the sequence number of the request that caused it, which is how
        // nativeEventFilter() recognises a refused grab.
        m_grabSequences.append(cookie.sequence);
    }
    // xcb buffers requests; without the flush the grabs could wait until something else is sent.
    xcb_flush(m_connection);
    // Provisional: a refusal arriving later changes it to `taken`.
    setStatus(GlobalShortcutStatus::active);
}

// Ungrabs each lock variant with the modifiers it was grabbed with. Variants the server had
// refused do no harm, since ungrabbing a key this client does not hold has no effect. An empty
// m_keyCode means nothing is grabbed.
void X11GlobalShortcut::release()
{
    if (m_connection != nullptr && m_keyCode) {
        for (const quint16 variant : lockVariants) {
            xcb_ungrab_key(m_connection, *m_keyCode, m_root, quint16(m_modifiers | variant));
        }
        xcb_flush(m_connection);
    }
    m_keyCode.reset();
}

// Fetches the whole keyboard table and searches it for the symbol; the connection must not be
// null. Gives nothing if the request fails or no key carries the symbol in its first two columns.
std::optional<quint8> X11GlobalShortcut::keyCodeOf(quint32 keySymbol) const
{
    // One round trip when the key is set, not on any key press.
    const xcb_setup_t *setup = xcb_get_setup(m_connection);
    const quint8 first = setup->min_keycode;
    // Both ends are included: key codes 8 to 255 make 248, which still fits the byte.
    const quint8 count = quint8(setup->max_keycode - setup->min_keycode + 1);
    const xcb_get_keyboard_mapping_cookie_t cookie = xcb_get_keyboard_mapping(m_connection, first, count);
    const std::unique_ptr<xcb_get_keyboard_mapping_reply_t, FreeDeleter> reply(
        xcb_get_keyboard_mapping_reply(m_connection, cookie, nullptr));
    if (!reply || reply->keysyms_per_keycode == 0) {
        return std::nullopt;
    }
    const xcb_keysym_t *symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perCode = reply->keysyms_per_keycode;
    // The unshifted symbol first: Ctrl+1 is the key that shows 1, not the one that shows it with Shift.
    for (int column = 0; column < std::min(perCode, 2); ++column) {
        for (int index = 0; index < count; ++index) {
            // The table holds perCode symbols for each key code in turn. With 7 per code and a
            // first code of 8, entry 15 is index 2, column 1: the shifted symbol of key code 10.
            if (symbols[index * perCode + column] == keySymbol) {
                return quint8(first + index);
            }
        }
    }
    return std::nullopt;
}

bool X11GlobalShortcut::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    // The top bit marks events sent by another client; without it 0x82 reads as 2, a key press.
    const quint8 type = event->response_type & 0x7f;
    // Type 0 is an error rather than an event. Errors of requests made elsewhere on the shared
    // connection are passed on.
    if (type == 0) {
        const auto *error = reinterpret_cast<const xcb_generic_error_t *>(event);
        if (!m_grabSequences.contains(error->full_sequence)) {
            return false;
        }
        // One refusal for each lock variant: the first turns the shortcut off, the others only confirm it.
        if (error->error_code == accessErrorCode && m_keyCode) {
            AppLogger::warn(LogChannel::ui, QStringLiteral("global shortcut held by another program"));
            // Also gives up the variants that were granted, so the shortcut does not work in some
            // lock states and fail in others. It empties m_keyCode, which keeps the remaining
            // refusals from logging again.
            release();
            setStatus(GlobalShortcutStatus::taken);
        }
        // Refusals from a grab already released are taken here too, so the toolkit does not handle
        // them.
        return true;
    }
    if (type != XCB_KEY_PRESS || !m_keyCode) {
        return false;
    }
    const auto *press = reinterpret_cast<const xcb_key_press_event_t *>(event);
    // For a key press, detail is the key code. Its state still holds the lock bits, so it is
    // masked before being compared with the modifiers asked for.
    if (press->detail != *m_keyCode || (press->state & modifiersThatCount) != m_modifiers) {
        return false;
    }
    // Queued: whatever the shortcut opens should not be built inside the toolkit's event delivery.
    QMetaObject::invokeMethod(this, &GlobalShortcut::activated, Qt::QueuedConnection);
    return true;
}

} // namespace quorvel::ui

#endif
