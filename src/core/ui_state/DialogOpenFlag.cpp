/*
 * Sets the flag when a hold is taken, clears it when that hold is destroyed, and signals each
 * change.
 */
#include "core/ui_state/DialogOpenFlag.h"

namespace quorvel {

DialogOpenFlag::Hold::~Hold()
{
    // Null after the hold was moved from, or once the flag object is destroyed.
    if (m_flag) {
        m_flag->setOpen(false);
    }
}

DialogOpenFlag::DialogOpenFlag(QObject *parent) : QObject(parent) {}

void DialogOpenFlag::setOpen(bool open)
{
    if (open == m_open) {
        return;
    }
    m_open = open;
    Q_EMIT openChanged(open);
}

std::optional<DialogOpenFlag::Hold> DialogOpenFlag::tryHold()
{
    if (m_open) {
        return std::nullopt;
    }
    setOpen(true);
    return Hold(this);
}

} // namespace quorvel
