#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QtGlobal>
#include <memory>

namespace quorvel {

// A growable little-endian output buffer. It starts at 4096 bytes and, when it must grow, takes the
// next power of two of at least twice the size needed, so a batch is encoded with few copies.
class ByteWriter
{
public:
    static constexpr qsizetype initialCapacity = 4096;

    ByteWriter();

    void writeUint8(quint8 value);
    void writeUint32(quint32 value);
    void writeDouble(double value);
    void writeBytes(QByteArrayView bytes);
    // Writes the UTF-8 form of text (unpaired surrogates become U+FFFD); returns its byte count.
    qsizetype writeUtf8(QStringView text);
    // Overwrites four bytes already written, e.g. a length known only at the end of a frame.
    void patchUint32(qsizetype offset, quint32 value);
    void patchUint8(qsizetype offset, quint8 value);
    // Drops everything after the first `size` bytes.
    void truncate(qsizetype size);

    [[nodiscard]] const char *data() const noexcept { return m_data.get(); }
    [[nodiscard]] qsizetype size() const noexcept { return m_size; }
    [[nodiscard]] qsizetype capacity() const noexcept { return m_capacity; }
    [[nodiscard]] QByteArrayView view() const noexcept { return {m_data.get(), m_size}; }

    // Forgets the content; a buffer that grew very large is given back.
    void clear();

private:
    char *reserve(qsizetype extra);

    std::unique_ptr<char[]> m_data;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace quorvel
