/*
 * Steps through a data file frame by frame and hands out views into its own buffer. next() first
 * makes the length field available through ensure(), then the whole frame, and moves on only after
 * the checksum has matched. The file size is taken once at construction and bounds the scan.
 */
#include "core/storage/FrameScanner.h"

#include "core/storage/FrameCodec.h"
#include "core/storage/StoreFile.h"

#include <QtEndian>
#include <cstring>

namespace quorvel {

FrameScanner::FrameScanner(StoreFile &file) : m_file(file), m_fileSize(file.size()) {}

FrameScanner::~FrameScanner() = default;

bool FrameScanner::ensure(qsizetype count)
{
    const qint64 start = m_position - m_bufferOffset;
    if (start + count <= m_bufferSize)
        return true;
    if (m_fileSize - m_position < count)
        return false;
    // Keep the unread tail, then fill the rest of the buffer from the file.
    const qsizetype kept = m_bufferSize - static_cast<qsizetype>(start);
    // A frame larger than the chunk size gets a buffer of just its own size: 300000 bytes needed
    // gives 300000, while 5000 gives 262144.
    if (count > m_capacity || !m_buffer) {
        const qsizetype capacity = std::max(count, chunkSize);
        std::unique_ptr<char[]> buffer(new char[static_cast<size_t>(capacity)]);
        if (kept > 0)
            std::memcpy(buffer.get(), m_buffer.get() + start, static_cast<size_t>(kept));
        m_buffer = std::move(buffer);
        m_capacity = capacity;
    } else if (kept > 0) {
        // The old and new place of the tail can overlap, which memcpy does not allow.
        std::memmove(m_buffer.get(), m_buffer.get() + start, static_cast<size_t>(kept));
    }
    m_bufferOffset = m_position;
    m_bufferSize = kept;
    while (m_bufferSize < count) {
        // Asks for as much as fits, not just count, so following small frames need no further
        // read.
        const qint64 read =
            m_file.read(m_bufferOffset + m_bufferSize, m_buffer.get() + m_bufferSize, m_capacity - m_bufferSize);
        if (read <= 0)
            return false;
        m_bufferSize += static_cast<qsizetype>(read);
    }
    return true;
}

std::optional<QByteArrayView> FrameScanner::next()
{
    if (!ensure(4))
        return std::nullopt;
    const char *header = m_buffer.get() + (m_position - m_bufferOffset);
    const auto length = qFromLittleEndian<quint32>(header);
    // Checked before ensure(), so a damaged length cannot ask for a buffer larger than the rest of
    // the file.
    if (length < FrameCodec::minLength || length > m_fileSize - m_position)
        return std::nullopt;
    if (!ensure(length))
        return std::nullopt;
    // The address is worked out again because ensure() may have moved or replaced the buffer since
    // the header was read.
    const QByteArrayView frame(m_buffer.get() + (m_position - m_bufferOffset), length);
    if (!FrameCodec::checksumMatches(frame))
        return std::nullopt;
    m_frameOffset = m_position;
    m_position += length;
    return frame;
}

} // namespace quorvel
