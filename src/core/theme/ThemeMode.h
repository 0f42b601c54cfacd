#pragma once

namespace quorvel {

// Which of the two themes the window uses; `system` follows the desktop's light or dark setting.
enum class ThemeMode { light, dark, system };

} // namespace quorvel
