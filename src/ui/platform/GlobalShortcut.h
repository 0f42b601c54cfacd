#pragma once

#include "core/features/quickfind/GlobalShortcutState.h"

#include <QKeySequence>
#include <QObject>
#include <memory>

namespace quorvel::ui {

// A key the desktop hands to the program while any window has the focus. Each desktop has its own way (X11 key
// grabs on the root window, RegisterHotKey on Windows); where there is none (Wayland, no display) the key is
// unavailable and the desktop's own shortcut settings must start the program's hand-over command instead.
class GlobalShortcut : public QObject
{
    Q_OBJECT

public:
    // The desktop's own kind, or one that is always unavailable where the desktop offers none.
    [[nodiscard]] static std::unique_ptr<GlobalShortcut> forThisDesktop();

    ~GlobalShortcut() override;

    // Takes `key` (only its first combination counts) in place of the one held; an empty key lets go and turns
    // the shortcut off. The outcome is status(): at once, or a moment later when the desktop answers that another
    // program holds the key.
    virtual void setKey(const QKeySequence &key) = 0;

    [[nodiscard]] GlobalShortcutStatus status() const { return m_status; }

Q_SIGNALS:
    void activated();
    void statusChanged(GlobalShortcutStatus status);

protected:
    explicit GlobalShortcut(QObject *parent = nullptr) : QObject(parent) {}
    void setStatus(GlobalShortcutStatus status);

private:
    GlobalShortcutStatus m_status = GlobalShortcutStatus::off;
};

} // namespace quorvel::ui
