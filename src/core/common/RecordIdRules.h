#pragma once

#include <QString>

namespace quorvel {

// Ids that arrive from outside (restores, imports) become store keys: 1 to 255 characters, all
// below code 128, so that they also fit the store's limit of 255 UTF-8 bytes.
[[nodiscard]] bool isValidRecordId(const QString &id) noexcept;

// Throws FormatError(prefix + id) for an id that isValidRecordId rejects.
void requireValidRecordId(const QString &id, const QString &messagePrefix);

} // namespace quorvel
