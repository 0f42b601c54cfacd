/*
 * Implements a store file on QFile with reads and writes at explicit offsets. Both go through
 * seekTo(), which skips the seek when the file already stands at the right place, and both record
 * where they ended. Failures are thrown by fail() with the Qt message and, when there is one, the
 * system error number.
 */
#include "core/storage/LocalStoreFile.h"

#include "core/common/Errors.h"

#include <cerrno>

namespace quorvel {

std::unique_ptr<StoreFile> LocalStoreFile::open(const QString &path, Mode mode)
{
    std::unique_ptr<LocalStoreFile> file(new LocalStoreFile(path));
    QIODevice::OpenMode flags = QIODevice::ReadWrite | QIODevice::Unbuffered;
    if (mode == Mode::truncate)
        flags |= QIODevice::Truncate;
    // Cleared so that a stale value from an earlier call is not reported; fail() treats 0 as no
    // system error.
    errno = 0;
    if (!file->m_file.open(flags))
        file->fail(QStringLiteral("Cannot open file"), errno);
    return file;
}

void LocalStoreFile::fail(const QString &what, int osError) const
{
    QString message = what;
    if (!m_file.errorString().isEmpty())
        message += QStringLiteral(": ") + m_file.errorString();
    throw FileSystemError(message, m_file.fileName(), osError != 0 ? std::optional<int>(osError) : std::nullopt);
}

qint64 LocalStoreFile::size() const
{
    return m_file.size();
}

void LocalStoreFile::seekTo(qint64 offset)
{
    // After an error or a resize m_position is -1, which matches no real offset and so forces a
    // seek.
    if (m_position == offset && m_file.pos() == offset)
        return;
    errno = 0;
    if (!m_file.seek(offset))
        fail(QStringLiteral("Cannot seek in file"), errno);
    m_position = offset;
}

qint64 LocalStoreFile::read(qint64 offset, char *data, qint64 maxSize)
{
    seekTo(offset);
    qint64 total = 0;
    while (total < maxSize) {
        errno = 0;
        const qint64 got = m_file.read(data + total, maxSize - total);
        if (got < 0) {
            m_position = -1;
            fail(QStringLiteral("Cannot read file"), errno);
        }
        // End of file is not an error: the caller gets fewer bytes than it asked for, possibly 0.
        if (got == 0)
            break;
        total += got;
    }
    m_position = offset + total;
    return total;
}

void LocalStoreFile::write(qint64 offset, const char *data, qint64 size)
{
    seekTo(offset);
    qint64 total = 0;
    while (total < size) {
        errno = 0;
        const qint64 put = m_file.write(data + total, size - total);
        // Zero counts as a failure too, otherwise the loop could run forever without progress.
        if (put <= 0) {
            m_position = -1;
            fail(QStringLiteral("Cannot write file"), errno);
        }
        total += put;
    }
    m_position = offset + total;
}

void LocalStoreFile::resize(qint64 size)
{
    errno = 0;
    if (!m_file.resize(size))
        fail(QStringLiteral("Cannot truncate file"), errno);
    m_position = -1;
}

void LocalStoreFile::close()
{
    m_file.close();
}

} // namespace quorvel
