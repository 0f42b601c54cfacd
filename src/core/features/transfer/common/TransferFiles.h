#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel {

// Whole-file reads and writes of the export and import files. Both throw FileSystemError.
[[nodiscard]] QByteArray readWholeFile(const QString &path);
// Writes through a temporary file that replaces the target only when everything was written, so
// an existing file is never left half overwritten.
void writeWholeFile(const QString &path, const QByteArray &bytes);

// The text of UTF-8 bytes; a leading byte-order mark is dropped. Throws FormatError("Invalid UTF-8
// text") when the bytes are not well-formed UTF-8.
[[nodiscard]] QString decodeUtf8Strict(const QByteArray &bytes);
// Throws the same error as decodeUtf8Strict without building the text.
void requireUtf8(const QByteArray &bytes);

} // namespace quorvel
