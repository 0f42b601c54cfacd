#include "core/storage/StoreCompaction.h"

#include "core/common/Errors.h"
#include "core/storage/StoreFile.h"

#include <QFile>
#include <cstring>
#include <filesystem>
#include <memory>

namespace quorvel {

namespace {

std::filesystem::path nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

} // namespace

namespace {

// Collects copied bytes and writes them out whenever bufferSize bytes or more are waiting. Never
// holds more than twice the buffer size: at most bufferSize bytes are added between writes.
class CompactionOutput
{
public:
    explicit CompactionOutput(StoreFile &target)
        : m_target(target), m_data(new char[static_cast<size_t>(StoreCompaction::bufferSize) * 2])
    {
    }

    // Room for up to bufferSize more bytes.
    [[nodiscard]] char *end() const noexcept { return m_data.get() + m_size; }
    void grow(qint64 count) { m_size += count; }
    void append(const char *data, qint64 count)
    {
        std::memcpy(end(), data, static_cast<size_t>(count));
        m_size += count;
    }
    void writeIfFull()
    {
        if (m_size >= StoreCompaction::bufferSize)
            flush();
    }
    void flush()
    {
        if (m_size == 0)
            return;
        m_target.write(m_written, m_data.get(), m_size);
        m_written += m_size;
        m_size = 0;
    }

private:
    StoreFile &m_target;
    std::unique_ptr<char[]> m_data;
    qint64 m_size = 0;
    qint64 m_written = 0;
};

} // namespace

void StoreCompaction::copyFrames(StoreFile &source, StoreFile &target, const std::vector<Span> &spans)
{
    std::unique_ptr<char[]> input(new char[bufferSize]);
    qint64 inputOffset = 0;
    qint64 inputSize = 0;
    CompactionOutput output(target);
    const auto unexpectedEnd = [&source] {
        return FileSystemError(QStringLiteral("Unexpected end of file while compacting"), source.path());
    };

    for (size_t i = 0; i < spans.size();) {
        // Frames that follow each other in the file are copied as one run.
        qint64 position = spans[i].offset;
        qint64 end = position + spans[i].length;
        for (++i; i < spans.size() && spans[i].offset == end; ++i)
            end += spans[i].length;

        while (position < end) {
            const bool buffered = position >= inputOffset && position < inputOffset + inputSize;
            if (!buffered && end - position >= bufferSize) {
                // A whole buffer of live bytes: read it straight into the output, saving a copy.
                const qint64 got = source.read(position, output.end(), bufferSize);
                if (got <= 0)
                    throw unexpectedEnd();
                output.grow(got);
                position += got;
            } else {
                if (!buffered) {
                    // Dead frames between live ones are skipped, not read.
                    inputOffset = position;
                    inputSize = source.read(position, input.get(), bufferSize);
                    if (inputSize <= 0)
                        throw unexpectedEnd();
                }
                const qint64 take = std::min(end, inputOffset + inputSize) - position;
                output.append(input.get() + (position - inputOffset), take);
                position += take;
            }
            output.writeIfFull();
        }
    }
    output.flush();
}

void StoreCompaction::replaceFile(const QString &from, const QString &to)
{
    std::error_code error;
    std::filesystem::rename(nativePath(from), nativePath(to), error);
    if (error)
        throw FileSystemError(QStringLiteral("Cannot replace file: ") + QString::fromStdString(error.message()), to,
                              error.value());
}

} // namespace quorvel
