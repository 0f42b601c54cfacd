/*
 * Turns a key and an optional value into one checksummed frame at the end of a ByteWriter, and
 * turns such a frame back into a key and value. Writing starts with a placeholder length, which is
 * patched once the content is complete and before the checksum is taken. Reading does not check
 * the checksum itself, so checksumMatches() has to pass first.
 */
#include "core/storage/FrameCodec.h"

#include "core/common/Errors.h"
#include "core/storage/ByteReader.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/ValueReader.h"
#include "core/storage/ValueWriter.h"

#include <QtEndian>
#include <zlib.h>

namespace quorvel {

namespace {

// These tags are stored in every frame, so changing them would make existing files unreadable.
constexpr quint8 intKeyTag = 0;
constexpr quint8 stringKeyTag = 1;

[[noreturn]] void throwKeyTooLong(const RecordKey &key)
{
    throw ArgumentError(QStringLiteral("A store key must be at most 255 bytes of UTF-8: '") + key.toString() +
                        QStringLiteral("'."));
}

// Reads the key; for a string key, keyUtf8 is set to its bytes.
RecordKey readKey(ByteReader &in, QByteArrayView &keyUtf8)
{
    switch (in.readUint8()) {
    case intKeyTag:
        return RecordKey(in.readUint32());
    case stringKeyTag: {
        // The length is a single byte, which is where the limit of 255 bytes comes from.
        const quint8 size = in.readUint8();
        keyUtf8 = in.readView(size);
        return RecordKey(ValueReader::decodeUtf8(keyUtf8));
    }
    default:
        throw FormatError(QStringLiteral("Unsupported key type. Frame might be corrupted."));
    }
}

} // namespace

quint32 FrameCodec::crc32(QByteArrayView bytes) noexcept
{
    // With a null buffer zlib returns its starting value for a checksum.
    uLong crc = ::crc32(0L, nullptr, 0);
    const auto *data = reinterpret_cast<const Bytef *>(bytes.data());
    qsizetype left = bytes.size();
    // zlib takes a 32-bit length; frames are smaller, but stay correct for any input.
    while (left > 0) {
        const auto chunk = static_cast<uInt>(std::min<qsizetype>(left, 1 << 30));
        // The running value is passed back in, so the result does not depend on how the input is
        // split.
        crc = ::crc32(crc, data, chunk);
        data += chunk;
        left -= chunk;
    }
    return static_cast<quint32>(crc);
}

void FrameCodec::checkKey(const RecordKey &key)
{
    if (!key.isString())
        return;
    // Up to 85 units pass at once (85 * 3 = 255); from 86 on the text is encoded and measured.
    const QString &text = key.toString();
    // Three bytes per UTF-16 unit is the most UTF-8 can take, so short keys need no encoding.
    if (text.size() * 3 <= RecordKey::maxStringBytes)
        return;
    if (text.toUtf8().size() > RecordKey::maxStringBytes)
        throwKeyTooLong(key);
}

quint32 FrameCodec::write(ByteWriter &out, const RecordKey &key, const RecordValue *value,
                          const RecordCodecTable &codecs)
{
    const qsizetype start = out.size();
    try {
        out.writeUint32(0);
        if (key.isInt()) {
            out.writeUint8(intKeyTag);
            out.writeUint32(key.toInt());
        } else {
            out.writeUint8(stringKeyTag);
            // The byte count is known only after encoding, so its place is remembered and patched.
            // The limit is checked before the cast, since 256 would wrap to 0.
            const qsizetype sizeAt = out.size();
            out.writeUint8(0);
            const qsizetype size = out.writeUtf8(key.toString());
            if (size > RecordKey::maxStringBytes)
                throwKeyTooLong(key);
            out.patchUint8(sizeAt, static_cast<quint8>(size));
        }
        if (value != nullptr) {
            ValueWriter writer(out, codecs);
            writer.writeValue(*value);
        }
        // The 4 added bytes are the checksum still to come. A delete of an integer key gives 4 + 1
        // + 4 = 9 bytes so far, hence a length of 13.
        const qsizetype length = out.size() - start + 4;
        if (length > std::numeric_limits<quint32>::max())
            throw ArgumentError(QStringLiteral("A record is too large to be stored."));
        // Must come before the checksum, which covers the length field too.
        out.patchUint32(start, static_cast<quint32>(length));
        out.writeUint32(crc32(QByteArrayView(out.data() + start, length - 4)));
        return static_cast<quint32>(length);
    } catch (...) {
        // Removes the partial frame, so frames encoded earlier in the same buffer stay usable.
        out.truncate(start);
        throw;
    }
}

FrameCodec::Frame FrameCodec::read(QByteArrayView frame, const RecordCodecTable &codecs, StringInterner *interner)
{
    // Strips the length in front and the checksum behind, so the frame must have at least 8 bytes.
    // A 13-byte frame leaves 5 bytes of content.
    ByteReader in(frame.sliced(4, frame.size() - 8));
    QByteArrayView keyUtf8;
    Frame result{readKey(in, keyUtf8), std::nullopt};
    // Nothing after the key means a delete, and the value stays empty.
    if (in.remaining() > 0) {
        ValueReader reader(in, codecs);
        if (result.key.isString())
            reader.shareKey(result.key.toString(), keyUtf8);
        reader.setInterner(interner);
        result.value = reader.readValue();
    }
    return result;
}

bool FrameCodec::checksumMatches(QByteArrayView frame) noexcept
{
    if (frame.size() < minLength)
        return false;
    const auto stored = qFromLittleEndian<quint32>(frame.data() + frame.size() - 4);
    return crc32(frame.first(frame.size() - 4)) == stored;
}

} // namespace quorvel
