#pragma once

#include "ui/platform/GlobalShortcut.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <optional>

struct xcb_connection_t;

namespace quorvel::ui {

// The global shortcut of an X11 desktop: a grab of the key on the root window, once for each state of NumLock
// and CapsLock (the server compares the whole modifier state), and a native event filter that takes the key
// presses the grab sends. A grab another client holds comes back as an access error, which the filter turns into
// the status `taken`.
class X11GlobalShortcut final : public GlobalShortcut, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // Whether the program runs on an X11 display (false for Wayland, offscreen and the like).
    [[nodiscard]] static bool isAvailable();

    // The X11 key symbol of a toolkit key: the Latin-1 symbols, the function, navigation and editing keys;
    // nothing for keys this desktop spells otherwise.
    [[nodiscard]] static std::optional<quint32> keySymbolOf(Qt::Key key);
    // The X11 modifier mask of the toolkit's modifiers (Alt on Mod1, Meta on Mod4, as desktops set them up).
    [[nodiscard]] static quint16 modifierMaskOf(Qt::KeyboardModifiers modifiers);

    X11GlobalShortcut();
    ~X11GlobalShortcut() override;

    void setKey(const QKeySequence &key) override;

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void release();
    [[nodiscard]] std::optional<quint8> keyCodeOf(quint32 keySymbol) const;

    xcb_connection_t *m_connection;
    quint32 m_root;
    std::optional<quint8> m_keyCode;
    quint16 m_modifiers = 0;
    // The requests of the last grab, to tell its errors from those of other requests; kept after a release, so
    // that the refusals still on their way are recognised.
    QList<quint32> m_grabSequences;
};

} // namespace quorvel::ui
