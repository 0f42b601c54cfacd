#pragma once

namespace quorvel {

// Light, dark, or whatever the operating system uses.
enum class ThemeMode { system, light, dark };

} // namespace quorvel
