// One frame's key and value, decoded as the store decodes an intact frame. The input is the frame's
// body: the length and checksum are put around it, so every input reaches the decoders.
// A value that decodes must also encode and decode again.

#include "FuzzSupport.h"

#include "core/common/Errors.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/FrameCodec.h"
#include "core/storage/StringInterner.h"

#include <QtEndian>
#include <cstdlib>

using namespace quorvel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size > 1'000'000)
        return 0;
    const auto length = static_cast<quint32>(size + 8);
    QByteArray frame(4, Qt::Uninitialized);
    qToLittleEndian(length, frame.data());
    frame += fuzz::bytes(data, size);
    const quint32 checksum = FrameCodec::crc32(frame);
    frame.resize(frame.size() + 4);
    qToLittleEndian(checksum, frame.data() + frame.size() - 4);
    if (!FrameCodec::checksumMatches(frame))
        std::abort();

    FrameCodec::Frame decoded;
    try {
        StringInterner interner;
        decoded = FrameCodec::read(frame, *fuzz::domainCodecs(), &interner);
    } catch (const QuorvelError &) {
        return 0;
    }

    ByteWriter out;
    try {
        FrameCodec::write(out, decoded.key, decoded.value ? &*decoded.value : nullptr, *fuzz::domainCodecs());
    } catch (const QuorvelError &) {
        return 0; // some readable values (reserved or legacy forms) are never written
    }
    try {
        const FrameCodec::Frame again = FrameCodec::read(out.view(), *fuzz::domainCodecs());
        if (!(again.key == decoded.key) || again.value.has_value() != decoded.value.has_value())
            std::abort();
    } catch (const QuorvelError &) {
        std::abort(); // the store wrote a frame it cannot read back
    }
    return 0;
}
