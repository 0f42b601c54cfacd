/*
 * Holds one optional id and passes every change through assign(), which drops assignments that
 * change nothing.
 */
#include "core/ui_state/ActiveOverlayId.h"

namespace quorvel {

ActiveOverlayId::ActiveOverlayId(QObject *parent) : QObject(parent) {}

void ActiveOverlayId::set(const QString &id)
{
    assign(id);
}

void ActiveOverlayId::clear()
{
    assign(std::nullopt);
}

void ActiveOverlayId::clearIf(const QString &id)
{
    if (isActive(id)) {
        assign(std::nullopt);
    }
}

void ActiveOverlayId::assign(std::optional<QString> id)
{
    if (id == m_id) {
        return;
    }
    // Stored before the signal, so a slot that reads id() sees the new value.
    m_id = std::move(id);
    Q_EMIT changed(m_id);
}

} // namespace quorvel
