#pragma once

#include <QImage>

#include <functional>

class QWidget;

namespace quorvel::ui {

// Pictures of a widget as it looks now, for effects that draw a frozen copy of the window.
class WidgetSnapshot
{
public:
    WidgetSnapshot() = delete;

    using ChildFilter = std::function<bool(const QWidget *child)>;

    // The host's background and its own painting, then its visible child widgets in stacking
    // order, stopping before `stopAt` (one of its children) so that a layer can picture what lies
    // beneath it, and leaving out the children `skip` names. The image has the host's device
    // pixel ratio.
    [[nodiscard]] static QImage render(QWidget *host, const QWidget *stopAt = nullptr, const ChildFilter &skip = {});
};

} // namespace quorvel::ui
