/*
 * Keeps one pending answer to the question of who held the focus, from remember() to restore(). On
 * Windows that is the window handle itself; on X11 it is the sequence number of a request whose
 * reply restore() picks up. A new remember() or the destructor drops whatever was not used.
 */
#include "ui/platform/ForegroundWindowMemory.h"

#include <QGuiApplication>

#if defined(Q_OS_WIN)
#include <windows.h>
#elif defined(QUORVEL_HAS_X11_SHORTCUTS)
#include <cstdlib>
#include <xcb/xcb.h>
// xcb_poll_for_reply: collecting an answer without waiting for it.
#include <xcb/xcbext.h>
#endif

namespace quorvel::ui {

namespace {

#if defined(QUORVEL_HAS_X11_SHORTCUTS) && !defined(Q_OS_WIN)
xcb_connection_t *x11Connection()
{
    const auto *x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}
#endif

} // namespace

ForegroundWindowMemory::~ForegroundWindowMemory()
{
    forget();
}

void ForegroundWindowMemory::remember()
{
    forget();
#if defined(Q_OS_WIN)
    m_pending = reinterpret_cast<quintptr>(GetForegroundWindow());
    m_remembered = m_pending != 0;
#elif defined(QUORVEL_HAS_X11_SHORTCUTS)
    if (xcb_connection_t *connection = x11Connection()) {
        m_pending = xcb_get_input_focus(connection).sequence;
        // Without the flush the request could wait in the output buffer and be answered only after
        // the focus has moved.
        xcb_flush(connection);
        m_remembered = true;
    }
#endif
}

void ForegroundWindowMemory::restore()
{
    if (!m_remembered) {
        return;
    }
    // Cleared before anything can return early, so a second call does nothing and forget() does
    // not discard a reply already dealt with here.
    m_remembered = false;
#if defined(Q_OS_WIN)
    const auto window = reinterpret_cast<HWND>(m_pending);
    // The window may have been closed in the meantime.
    if (IsWindow(window)) {
        SetForegroundWindow(window);
    }
#elif defined(QUORVEL_HAS_X11_SHORTCUTS)
    xcb_connection_t *connection = x11Connection();
    if (connection == nullptr) {
        return;
    }
    void *reply = nullptr;
    xcb_generic_error_t *error = nullptr;
    // The answer came long ago, while the user typed; if it has not, the focus is left to the window manager.
    if (xcb_poll_for_reply(connection, unsigned(m_pending), &reply, &error) == 0) {
        xcb_discard_reply(connection, unsigned(m_pending));
        return;
    }
    std::free(error);
    if (reply != nullptr) {
        const xcb_window_t window = static_cast<xcb_get_input_focus_reply_t *>(reply)->focus;
        // These two values stand for no focus and for focus following the pointer; neither is a
        // window.
        if (window != XCB_NONE && window != XCB_INPUT_FOCUS_POINTER_ROOT) {
            xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, window, XCB_CURRENT_TIME);
            xcb_flush(connection);
        }
        std::free(reply);
    }
#endif
}

void ForegroundWindowMemory::forget()
{
#if defined(QUORVEL_HAS_X11_SHORTCUTS) && !defined(Q_OS_WIN)
    // An uncollected reply would otherwise stay queued on the connection.
    if (m_remembered) {
        if (xcb_connection_t *connection = x11Connection()) {
            xcb_discard_reply(connection, unsigned(m_pending));
        }
    }
#endif
    m_remembered = false;
    m_pending = 0;
}

} // namespace quorvel::ui
