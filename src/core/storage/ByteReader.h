#pragma once

#include <QByteArrayView>
#include <QtGlobal>

namespace quorvel {

// Reads little-endian fields from a byte range; running past its end throws FormatError
// "Not enough bytes available.".
class ByteReader
{
public:
    explicit ByteReader(QByteArrayView bytes) noexcept
        : m_begin(bytes.data()), m_end(bytes.data() + bytes.size()), m_pos(m_begin)
    {
    }

    [[nodiscard]] quint8 readUint8();
    [[nodiscard]] quint32 readUint32();
    [[nodiscard]] double readDouble();
    // A view into the underlying bytes; valid as long as they are.
    [[nodiscard]] QByteArrayView readView(qsizetype count);

    // The bytes between two positions already passed or about to be.
    [[nodiscard]] QByteArrayView viewFrom(qsizetype start, qsizetype end) const noexcept
    {
        return {m_begin + start, end - start};
    }

    [[nodiscard]] qsizetype remaining() const noexcept { return m_end - m_pos; }
    [[nodiscard]] qsizetype position() const noexcept { return m_pos - m_begin; }

private:
    void require(qsizetype count) const;

    const char *m_begin;
    const char *m_end;
    const char *m_pos;
};

} // namespace quorvel
