#pragma once

#include "core/storage/RecordKey.h"
#include "core/storage/RecordValue.h"

#include <QByteArrayView>
#include <optional>

namespace quorvel {

class ByteWriter;
class RecordCodecTable;
class StringInterner;

// One frame of a data file: length (u32, the whole frame), key, value (absent for a delete), and
// the CRC-32 of everything before it. All integers little-endian.
class FrameCodec
{
public:
    static constexpr quint32 minLength = 8;

    struct Frame
    {
        RecordKey key;
        std::optional<RecordValue> value; // empty for a delete frame
    };

    // CRC-32 as zlib computes it (reflected 0xEDB88320, initial and final 0xFFFFFFFF).
    [[nodiscard]] static quint32 crc32(QByteArrayView bytes) noexcept;

    // Throws ArgumentError for a string key longer than 255 UTF-8 bytes.
    static void checkKey(const RecordKey &key);

    // Appends one frame; `value` null makes a delete frame. Returns the frame's length. Throws like
    // checkKey() and ValueWriter::writeValue(); the buffer is then left as it was.
    static quint32 write(ByteWriter &out, const RecordKey &key, const RecordValue *value,
                         const RecordCodecTable &codecs);

    // Decodes a whole frame whose checksum has been verified. Throws FormatError.
    [[nodiscard]] static Frame read(QByteArrayView frame, const RecordCodecTable &codecs,
                                    StringInterner *interner = nullptr);

    // True when the last four bytes of `frame` are the CRC-32 of the rest.
    [[nodiscard]] static bool checksumMatches(QByteArrayView frame) noexcept;
};

} // namespace quorvel
