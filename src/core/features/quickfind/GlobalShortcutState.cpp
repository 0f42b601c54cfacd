/*
 * Keeps the shortcut's status and signals only real changes, after storing the new value.
 */
#include "core/features/quickfind/GlobalShortcutState.h"

namespace quorvel {

void GlobalShortcutState::setStatus(GlobalShortcutStatus status)
{
    if (status == m_status) {
        return;
    }
    m_status = status;
    Q_EMIT statusChanged(status);
}

} // namespace quorvel
