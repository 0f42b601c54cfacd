/*
 * Replaces the notification state before signalling, so slots read the new value.
 */
#include "core/ui_state/SnackUiStateValue.h"

namespace quorvel {

void SnackUiStateValue::setValue(SnackUiState value)
{
    m_value = std::move(value);
    Q_EMIT changed();
}

} // namespace quorvel
