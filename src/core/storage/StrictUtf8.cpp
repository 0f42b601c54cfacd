#include "core/storage/StrictUtf8.h"

#include <QVarLengthArray>
#include <cstring>

namespace quorvel {

namespace {

constexpr quint64 highBits = 0x8080808080808080ULL;

bool isContinuation(uchar byte) noexcept
{
    return (byte & 0xC0) == 0x80;
}

// Decodes into out (room for at least as many units as there are bytes); returns the unit count or -1.
qsizetype decodeInto(const uchar *at, const uchar *end, char16_t *out) noexcept
{
    char16_t *const begin = out;
    while (at < end) {
        const uchar lead = *at;
        if (lead < 0x80) {
            // A run of ASCII, eight bytes at a time where possible.
            while (end - at >= 8) {
                quint64 word;
                std::memcpy(&word, at, 8);
                if ((word & highBits) != 0)
                    break;
                for (int i = 0; i < 8; ++i)
                    out[i] = at[i];
                at += 8;
                out += 8;
            }
            while (at < end && *at < 0x80)
                *out++ = *at++;
        } else if (lead < 0xE0) {
            // Below 0xC2: a continuation byte without a lead, or an overlong two-byte form.
            if (lead < 0xC2 || end - at < 2 || !isContinuation(at[1]))
                return -1;
            *out++ = static_cast<char16_t>(((lead & 0x1F) << 6) | (at[1] & 0x3F));
            at += 2;
        } else if (lead < 0xF0) {
            if (end - at < 3 || !isContinuation(at[1]) || !isContinuation(at[2]))
                return -1;
            if ((lead == 0xE0 && at[1] < 0xA0) || (lead == 0xED && at[1] >= 0xA0))
                return -1; // overlong, or a surrogate
            *out++ = static_cast<char16_t>(((lead & 0x0F) << 12) | ((at[1] & 0x3F) << 6) | (at[2] & 0x3F));
            at += 3;
        } else if (lead < 0xF5) {
            if (end - at < 4 || !isContinuation(at[1]) || !isContinuation(at[2]) || !isContinuation(at[3]))
                return -1;
            if ((lead == 0xF0 && at[1] < 0x90) || (lead == 0xF4 && at[1] >= 0x90))
                return -1; // overlong, or beyond U+10FFFF
            const char32_t code =
                ((lead & 0x07) << 18) | ((at[1] & 0x3F) << 12) | ((at[2] & 0x3F) << 6) | (at[3] & 0x3F);
            *out++ = static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
            *out++ = static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
            at += 4;
        } else {
            return -1;
        }
    }
    return out - begin;
}

bool isAscii(const uchar *at, const uchar *end) noexcept
{
    for (; end - at >= 8; at += 8) {
        quint64 word;
        std::memcpy(&word, at, 8);
        if ((word & highBits) != 0)
            return false;
    }
    for (; at < end; ++at) {
        if (*at >= 0x80)
            return false;
    }
    return true;
}

} // namespace

std::optional<QString> StrictUtf8::decode(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes.data());
    const uchar *end = at + bytes.size();
    if (isAscii(at, end))
        return QString::fromLatin1(bytes);
    // Decoded into scratch space first, so the string itself gets exactly its size.
    QVarLengthArray<char16_t, 1024> scratch(bytes.size());
    const qsizetype units = decodeInto(at, end, scratch.data());
    if (units < 0)
        return std::nullopt;
    return QString(reinterpret_cast<const QChar *>(scratch.constData()), units);
}

} // namespace quorvel
