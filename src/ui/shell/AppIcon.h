#pragma once

#include <QIcon>

namespace quorvel::ui {

// The program's icon in every size it ships: window, taskbar and tray.
[[nodiscard]] QIcon applicationIcon();

} // namespace quorvel::ui
