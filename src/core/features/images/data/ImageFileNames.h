#pragma once

#include <QString>

#include <optional>

namespace quorvel {

class ImageAttachment;

// The extension of a stored image, from a file name: the text after the last ".", lower-cased,
// keeping only a-z and 0-9; "png" when there is no such text or it is longer than 5 characters.
[[nodiscard]] QString resolveExtensionFromName(const QString &fileName);
[[nodiscard]] QString resolveExtension(const ImageAttachment &attachment);

// "<id>.<extension>", or "<id>-<version>.<extension>" for a replaced image, the version being a
// time in microseconds since the epoch.
[[nodiscard]] QString storedImageFileName(const QString &id, const QString &extension,
                                          std::optional<qint64> version = std::nullopt);

} // namespace quorvel
