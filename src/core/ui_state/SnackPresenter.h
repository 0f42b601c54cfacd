#pragma once

#include "core/ui_state/SnackUiStateValue.h"

#include <QObject>

#include <functional>

namespace quorvel {

// What the notification center hands to whoever draws it.
struct SnackPresenterBinding
{
    std::function<void(int handle)> closeAuto;
    std::function<void()> closePersistent;
    const SnackUiStateValue *state = nullptr;
};

// Draws the notification center's state. The center only asks it to attach, to detach and to
// make sure it is attached after every change.
class SnackPresenter : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    virtual void attach(SnackPresenterBinding binding) = 0;
    virtual void detach() = 0;
    virtual void ensureAttached() = 0;
};

} // namespace quorvel
