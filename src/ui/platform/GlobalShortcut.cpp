/*
 * Picks the shortcut implementation for the desktop and holds the status handling they share. The
 * platform is chosen at compile time, but X11 is also asked at run time, and the fallback covers
 * the rest.
 */
#include "ui/platform/GlobalShortcut.h"

#if defined(Q_OS_WIN)
#include "ui/platform/WindowsGlobalShortcut.h"
#elif defined(QUORVEL_HAS_X11_SHORTCUTS)
#include "ui/platform/X11GlobalShortcut.h"
#endif

namespace quorvel::ui {

namespace {

// Where the desktop offers no global keys: every key is unavailable, none is ever delivered.
class UnavailableGlobalShortcut final : public GlobalShortcut
{
public:
    void setKey(const QKeySequence &key) override
    {
        // Letting go of the key is no failure, even here.
        setStatus(key.isEmpty() ? GlobalShortcutStatus::off : GlobalShortcutStatus::unavailable);
    }
};

} // namespace

GlobalShortcut::~GlobalShortcut() = default;

std::unique_ptr<GlobalShortcut> GlobalShortcut::forThisDesktop()
{
#if defined(Q_OS_WIN)
    return std::make_unique<WindowsGlobalShortcut>();
#elif defined(QUORVEL_HAS_X11_SHORTCUTS)
    if (X11GlobalShortcut::isAvailable()) {
        return std::make_unique<X11GlobalShortcut>();
    }
#endif
    return std::make_unique<UnavailableGlobalShortcut>();
}

void GlobalShortcut::setStatus(GlobalShortcutStatus status)
{
    if (status == m_status) {
        return;
    }
    // Stored before the signal, so a slot that calls status() reads the new value.
    m_status = status;
    Q_EMIT statusChanged(status);
}

} // namespace quorvel::ui
