#pragma once

#include "ui/dialogs/BlurDialog.h"

#include <QPointer>

#include <utility>

namespace quorvel::ui {

// Handed to a dialog's content so that it can close the dialog with a typed result. Safe to
// keep and call after the dialog is gone: it then does nothing.
template <typename T>
class BlurDialogCloser
{
public:
    explicit BlurDialogCloser(BlurDialog *dialog) : m_dialog(dialog) {}

    void close(T value) const
    {
        if (m_dialog != nullptr) {
            m_dialog->closeWith(std::any(std::move(value)));
        }
    }
    void dismiss() const
    {
        if (m_dialog != nullptr) {
            m_dialog->dismiss();
        }
    }
    [[nodiscard]] BlurDialog *dialog() const { return m_dialog; }

private:
    QPointer<BlurDialog> m_dialog;
};

} // namespace quorvel::ui
