#pragma once

#include "core/ui_state/SnackUiState.h"

#include <QObject>

namespace quorvel {

// The published notification state; every publication is announced, even an unchanged one,
// so that the layer can re-check that it is attached.
class SnackUiStateValue final : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    [[nodiscard]] const SnackUiState &value() const { return m_value; }
    void setValue(SnackUiState value);

Q_SIGNALS:
    void changed();

private:
    SnackUiState m_value;
};

} // namespace quorvel
