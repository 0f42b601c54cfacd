#pragma once

namespace quorvel::ui {

// How a decoded picture meets its box: cover fills the box and is cropped, contain shows the whole picture.
enum class ImageFit { cover, contain };

} // namespace quorvel::ui
