#pragma once

#include <QString>

namespace quorvel {

class LogEnvironment;

// The folder of the image files: the folder that holds the log folder, joined with "images". So
// FERL_DATA_DIR's "images", else APPDATA's "Ferl/images", else HOME's ".ferl/images", else "images"
// in the working folder.
[[nodiscard]] QString resolveImagesDir();
[[nodiscard]] QString resolveImagesDirFor(const LogEnvironment &environment);

} // namespace quorvel
