#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace quorvel {

// Whole-file reads and writes of the export and import files. Both throw FileSystemError.
[[nodiscard]] QByteArray readWholeFile(const QString &path);
// Writes through a temporary file that replaces the target only when everything was written, so
// an existing file is never left half overwritten.
void writeWholeFile(const QString &path, const QByteArray &bytes);

// The text of UTF-8 bytes; a leading byte-order mark is dropped. Throws ImportFileError (a
// FormatError, "Invalid UTF-8 text", with the first line that is not UTF-8) when the bytes are not
// well-formed UTF-8.
[[nodiscard]] QString decodeUtf8Strict(const QByteArray &bytes);
// The same without throwing: none when the bytes are not well-formed UTF-8.
[[nodiscard]] std::optional<QString> tryDecodeUtf8(const QByteArray &bytes);
// Throws the same error as decodeUtf8Strict without building the text.
void requireUtf8(const QByteArray &bytes);

} // namespace quorvel
