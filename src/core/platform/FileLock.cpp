/*
 * Takes an exclusive lock on a file without waiting and then proves that the path still leads to
 * that file. Each platform branch supplies its own Handle, identity readers, acquire() and release
 * code, while lockGuardsPath() makes the shared decision. acquire() opens, locks, compares the two
 * identities, and on a mismatch lets go and tries again, up to maxLockAttempts times. The lock
 * ends in the destructor or earlier in releaseAndRemove(), which marks the handle as closed so
 * that the destructor does nothing more.
 */
#include "core/platform/FileLock.h"

#include "core/common/Errors.h"

#include <QFile>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvel {

namespace {

// Each replacement of the file means a holder let go just then; more than a few in a row is not a race.
constexpr int maxLockAttempts = 8;

} // namespace

// Both values are tested because two empty optionals compare equal: without that, two failed reads
// would pass as a match.
bool lockGuardsPath(const std::optional<FileIdentity> &locked, const std::optional<FileIdentity> &named)
{
    return locked.has_value() && named.has_value() && *locked == *named;
}

#ifdef Q_OS_WIN

struct FileLock::Handle
{
    HANDLE file = INVALID_HANDLE_VALUE;
};

namespace {

std::optional<FileIdentity> identityOf(HANDLE file)
{
    BY_HANDLE_FILE_INFORMATION info{};
    if (!GetFileInformationByHandle(file, &info))
        return std::nullopt;
    // The file index arrives as two 32-bit halves. With high 1 and low 5 the result is 4294967296
    // + 5 = 4294967301; the cast comes before the shift because shifting a 32-bit value by 32 is
    // undefined.
    return FileIdentity{static_cast<quint64>(info.dwVolumeSerialNumber),
                        (static_cast<quint64>(info.nFileIndexHigh) << 32) | static_cast<quint64>(info.nFileIndexLow)};
}

std::optional<FileIdentity> identityOfPath(const std::wstring &path)
{
    // No access asked for: only the identity is read, and every holder's sharing allows that.
    HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt; // also while a deleted file is still held open by someone
    const std::optional<FileIdentity> identity = identityOf(file);
    CloseHandle(file);
    return identity;
}

} // namespace

std::unique_ptr<FileLock> FileLock::acquire(const QString &path)
{
    const std::wstring native = path.toStdWString();
    for (int attempt = 0; attempt < maxLockAttempts; ++attempt) {
        // FILE_SHARE_DELETE lets the holder delete the file on close while others still have it open.
        HANDLE file = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                                  FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
            throw FileSystemError(QStringLiteral("Cannot open the lock file"), path, static_cast<int>(GetLastError()));
        // A zeroed structure places the locked range at offset 0. The range is one byte long,
        // which works on an empty file too, since Windows allows locking past the end.
        OVERLAPPED overlapped{};
        if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
            // Read before CloseHandle(), which may replace the thread's last error.
            const DWORD error = GetLastError();
            CloseHandle(file);
            throw FileSystemError(QStringLiteral("Cannot lock the store, another process holds its lock file"), path,
                                  static_cast<int>(error));
        }
        // Compared only after the lock is held: an earlier comparison could be outdated by a
        // holder that deletes the file before the lock is taken.
        if (lockGuardsPath(identityOf(file), identityOfPath(native))) {
            // The file pointer is still at 0 after opening, so the end of the file moves there.
            SetEndOfFile(file); // emptied: the lock file carries no content
            auto handle = std::make_unique<Handle>();
            handle->file = file;
            return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
        }
        OVERLAPPED unlockRange{};
        UnlockFileEx(file, 0, 1, 0, &unlockRange);
        CloseHandle(file);
    }
    throw FileSystemError(QStringLiteral("Cannot lock the store, its lock file keeps being replaced"), path);
}

FileLock::~FileLock()
{
    if (m_handle && m_handle->file != INVALID_HANDLE_VALUE) {
        OVERLAPPED overlapped{};
        UnlockFileEx(m_handle->file, 0, 1, 0, &overlapped);
        CloseHandle(m_handle->file);
    }
}

void FileLock::releaseAndRemove() noexcept
{
    if (!m_handle || m_handle->file == INVALID_HANDLE_VALUE)
        return;
    // Possible with the handle still open because acquire() opened the file with
    // FILE_SHARE_DELETE.
    DeleteFileW(m_path.toStdWString().c_str());
    OVERLAPPED overlapped{};
    UnlockFileEx(m_handle->file, 0, 1, 0, &overlapped);
    CloseHandle(m_handle->file);
    // Tells the destructor, and a second call, that there is nothing left to close.
    m_handle->file = INVALID_HANDLE_VALUE;
}

#else

struct FileLock::Handle
{
    int fd = -1;
};

namespace {

FileIdentity identityOf(const struct stat &status)
{
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino)};
}

std::optional<FileIdentity> identityOf(int fd)
{
    // Empty braces zero the structure. The tag `struct` is needed because a function has the same
    // name.
    struct stat status
    {
    };
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

std::optional<FileIdentity> identityOfPath(const QByteArray &path)
{
    struct stat status
    {
    };
    if (::stat(path.constData(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

} // namespace

std::unique_ptr<FileLock> FileLock::acquire(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    for (int attempt = 0; attempt < maxLockAttempts; ++attempt) {
        // O_CLOEXEC keeps the descriptor out of programs this process starts. An inherited copy
        // would share the flock and keep it held after this process had closed its own.
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            throw FileSystemError(QStringLiteral("Cannot open the lock file"), path, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // Saved before close(), which may change errno.
            const int error = errno;
            ::close(fd);
            // Only this code means that the lock is taken; other failures, such as a file system
            // without flock support, get a different message.
            if (error == EWOULDBLOCK)
                throw FileSystemError(QStringLiteral("Cannot lock the store, another process holds its lock file"),
                                      path, error);
            throw FileSystemError(QStringLiteral("Cannot lock the store's lock file"), path, error);
        }
        // On a mismatch the descriptor is closed, which drops the lock on the outdated file, and
        // the next round opens whatever the path names by then.
        if (lockGuardsPath(identityOf(fd), identityOfPath(native))) {
            if (::ftruncate(fd, 0) != 0) {
                // An empty lock file is tidier but not needed for the lock to hold.
            }
            auto handle = std::make_unique<Handle>();
            handle->fd = fd;
            return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
        }
        ::close(fd);
    }
    // Reached when every attempt locked a file that the path no longer named; no OS error code
    // applies here.
    throw FileSystemError(QStringLiteral("Cannot lock the store, its lock file keeps being replaced"), path);
}

FileLock::~FileLock()
{
    if (m_handle && m_handle->fd >= 0)
        ::close(m_handle->fd); // closing the last descriptor releases the lock
}

void FileLock::releaseAndRemove() noexcept
{
    if (!m_handle || m_handle->fd < 0)
        return;
    // Removed while still held, so nobody can lock this file in between and then lose it.
    ::unlink(QFile::encodeName(m_path).constData());
    ::close(m_handle->fd);
    m_handle->fd = -1;
}

#endif

// Private, so that objects come only from acquire(), which passes in a handle already locked and
// checked.
FileLock::FileLock(QString path, std::unique_ptr<Handle> handle) : m_path(std::move(path)), m_handle(std::move(handle))
{
}

} // namespace quorvel
