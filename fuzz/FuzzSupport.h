#pragma once

#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quorvel {
class RecordCodecTable;
}

namespace quorvel::fuzz {

[[nodiscard]] inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// The codecs of every domain record, so stored records are decoded as the program decodes them.
[[nodiscard]] std::shared_ptr<const RecordCodecTable> domainCodecs();

// A folder of its own for this process, on a memory file system when there is one; emptied per input
// by the caller as it needs.
[[nodiscard]] const QString &scratchFolder();

void writeFile(const QString &path, const QByteArray &content);

} // namespace quorvel::fuzz
