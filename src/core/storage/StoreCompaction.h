#pragma once

#include <QString>
#include <QtGlobal>
#include <vector>

namespace quorvel {

class StoreFile;

// The raw copy at the heart of a compaction: live frames are copied byte for byte, never decoded.
class StoreCompaction
{
public:
    static constexpr qsizetype bufferSize = 64'000;

    struct Span
    {
        qint64 offset;
        quint32 length;
    };

    // Copies the spans, sorted by offset, from source to the start of target, reading through a
    // 64,000-byte buffer and writing whenever 64,000 bytes or more are waiting. Throws
    // FileSystemError when the source ends before a span does.
    static void copyFrames(StoreFile &source, StoreFile &target, const std::vector<Span> &spans);

    // Puts `from` in place of `to`, replacing it. Throws FileSystemError.
    static void replaceFile(const QString &from, const QString &to);
};

} // namespace quorvel
