#pragma once

#include <QByteArrayView>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace quorvel {

class StoreFile;

// Walks the intact frames of a data file from its start, reading through one reused buffer (the
// file is never held whole). It stops at the end of the file or at the first damaged frame: fewer
// than 4 bytes left, a length below 8 or past the end, or a checksum that does not match.
class FrameScanner
{
public:
    static constexpr qsizetype chunkSize = 256 * 1024;

    explicit FrameScanner(StoreFile &file);
    ~FrameScanner();

    // The next intact frame, valid until the next call; empty when the scan has stopped.
    [[nodiscard]] std::optional<QByteArrayView> next();

    // The file offset of the frame last returned.
    [[nodiscard]] qint64 frameOffset() const noexcept { return m_frameOffset; }
    // Where the scan is: after a stop, the end of the last intact frame.
    [[nodiscard]] qint64 position() const noexcept { return m_position; }
    [[nodiscard]] qint64 fileSize() const noexcept { return m_fileSize; }

private:
    // Makes [m_position, m_position + count) available in the buffer; false when the file ends first.
    bool ensure(qsizetype count);

    StoreFile &m_file;
    qint64 m_fileSize;
    qint64 m_position = 0;
    qint64 m_frameOffset = 0;
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacity = 0;
    qint64 m_bufferOffset = 0; // file offset of m_buffer[0]
    qsizetype m_bufferSize = 0;
};

} // namespace quorvel
