/*
 * Keeps the first result and posts one queued call to the application object, which runs the
 * callback and then resumes the waiting coroutine. Completing, or setting a callback afterwards,
 * leads to the same scheduling step, and a flag keeps a second delivery from being queued while
 * one is pending.
 */
#include "ui/dialogs/BlurDialogCompletion.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace quorvel::ui {

void BlurDialogCompletion::complete(std::any result)
{
    if (m_complete) {
        return;
    }
    m_complete = true;
    m_result = std::move(result);
    scheduleDelivery();
}

void BlurDialogCompletion::setCallback(std::function<void(const std::any &)> callback)
{
    m_callback = std::move(callback);
    if (m_complete) {
        scheduleDelivery();
    }
}

void BlurDialogCompletion::scheduleDelivery()
{
    QCoreApplication *app = QCoreApplication::instance();
    if (m_deliveryScheduled || app == nullptr) {
        return;
    }
    m_deliveryScheduled = true;
    // The lambda's shared pointer keeps the completion alive until delivery, even if the dialog
    // has gone.
    QMetaObject::invokeMethod(
        app, [self = shared_from_this()] { self->deliver(); }, Qt::QueuedConnection);
}

void BlurDialogCompletion::deliver()
{
    m_deliveryScheduled = false;
    // Emptied before the call, so a callback that sets another one does not lose it.
    if (auto callback = std::exchange(m_callback, {})) {
        callback(m_result);
    }
    if (auto waiter = std::exchange(m_waiter, {})) {
        waiter.resume();
    }
}

} // namespace quorvel::ui
