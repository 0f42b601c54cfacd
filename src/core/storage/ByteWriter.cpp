/*
 * Builds encoded output in one owned buffer that is reused from batch to batch. Writes get their
 * room from reserve(), which advances the size before the bytes are filled in, while the patch
 * methods only touch bytes already counted. Shrinking with truncate() moves the end back and keeps
 * the memory.
 */
#include "core/storage/ByteWriter.h"

#include <QStringEncoder>
#include <QtEndian>
#include <bit>
#include <cstring>

namespace quorvel {

namespace {

// A buffer above this size is not kept between batches; one huge record should not pin memory.
constexpr qsizetype keptCapacity = 1 << 20;

} // namespace

ByteWriter::ByteWriter() : m_data(new char[initialCapacity]), m_capacity(initialCapacity) {}

char *ByteWriter::reserve(qsizetype extra)
{
    const qsizetype needed = m_size + extra;
    if (needed > m_capacity) {
        // Doubling before rounding up leaves spare room: 5000 bytes needed gives 10000, then a
        // capacity of 16384.
        const auto grown = static_cast<qsizetype>(std::bit_ceil(static_cast<quint64>(needed) * 2));
        std::unique_ptr<char[]> data(new char[static_cast<size_t>(grown)]);
        if (m_size > 0)
            std::memcpy(data.get(), m_data.get(), static_cast<size_t>(m_size));
        m_data = std::move(data);
        m_capacity = grown;
    }
    // Taken after any growth, because growing replaces the buffer and leaves earlier pointers into
    // it dangling.
    char *at = m_data.get() + m_size;
    m_size = needed;
    return at;
}

void ByteWriter::writeUint8(quint8 value)
{
    *reserve(1) = static_cast<char>(value);
}

void ByteWriter::writeUint32(quint32 value)
{
    qToLittleEndian(value, reserve(4));
}

void ByteWriter::writeDouble(double value)
{
    // Stores the exact bit pattern, so negative zero and NaN bits are kept.
    qToLittleEndian(std::bit_cast<quint64>(value), reserve(8));
}

void ByteWriter::writeBytes(QByteArrayView bytes)
{
    if (bytes.isEmpty())
        return;
    std::memcpy(reserve(bytes.size()), bytes.data(), static_cast<size_t>(bytes.size()));
}

qsizetype ByteWriter::writeUtf8(QStringView text)
{
    if (text.isEmpty())
        return 0;
    QStringEncoder encoder(QStringEncoder::Utf8, QStringEncoder::Flag::Stateless);
    const qsizetype start = m_size;
    // requiredSpace() is an upper bound, so the size overshoots here and is set back to the bytes
    // really produced below.
    char *begin = reserve(encoder.requiredSpace(text.size()));
    char *end = encoder.appendToBuffer(begin, text);
    m_size = start + (end - begin);
    return end - begin;
}

void ByteWriter::patchUint32(qsizetype offset, quint32 value)
{
    Q_ASSERT(offset >= 0 && offset + 4 <= m_size);
    qToLittleEndian(value, m_data.get() + offset);
}

void ByteWriter::patchUint8(qsizetype offset, quint8 value)
{
    Q_ASSERT(offset >= 0 && offset < m_size);
    m_data[static_cast<size_t>(offset)] = static_cast<char>(value);
}

void ByteWriter::truncate(qsizetype size)
{
    Q_ASSERT(size >= 0 && size <= m_size);
    m_size = size;
}

void ByteWriter::clear()
{
    m_size = 0;
    // A capacity of exactly 1 MiB is still kept.
    if (m_capacity > keptCapacity) {
        m_data.reset(new char[initialCapacity]);
        m_capacity = initialCapacity;
    }
}

} // namespace quorvel
