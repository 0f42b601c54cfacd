#pragma once

#include <QObject>

namespace quorvel {

// What became of a global shortcut the program asked the desktop for.
enum class GlobalShortcutStatus {
    off,            // the user turned it off
    active,         // the desktop delivers the key to the program from any window
    unavailable,    // this desktop offers no way to take a key from every window (Wayland, no display)
    taken,          // another program holds the key
    unsupportedKey, // the key cannot be expressed on this desktop, or no key is set
};

// The state of the quick-find shortcut, shared by the part that registers it and the settings that explain it.
class GlobalShortcutState final : public QObject
{
    Q_OBJECT

public:
    explicit GlobalShortcutState(QObject *parent = nullptr) : QObject(parent) {}

    [[nodiscard]] GlobalShortcutStatus status() const { return m_status; }
    void setStatus(GlobalShortcutStatus status);

Q_SIGNALS:
    void statusChanged(GlobalShortcutStatus status);

private:
    GlobalShortcutStatus m_status = GlobalShortcutStatus::off;
};

} // namespace quorvel
