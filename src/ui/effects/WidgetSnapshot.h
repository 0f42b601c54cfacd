#pragma once

#include <QImage>

class QWidget;

namespace quorvel::ui {

// Pictures of a widget as it looks now, for effects that draw a frozen copy of the window.
class WidgetSnapshot
{
public:
    WidgetSnapshot() = delete;

    // The host's background and its own painting, then its visible child widgets in stacking
    // order, stopping before `stopAt` (one of its children) so that a layer can picture what lies
    // beneath it. The image has the host's device pixel ratio.
    [[nodiscard]] static QImage render(QWidget *host, const QWidget *stopAt = nullptr);
};

} // namespace quorvel::ui
