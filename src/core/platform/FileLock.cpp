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

#ifdef Q_OS_WIN

struct FileLock::Handle
{
    HANDLE file = INVALID_HANDLE_VALUE;
};

std::unique_ptr<FileLock> FileLock::acquire(const QString &path)
{
    const std::wstring native = path.toStdWString();
    // FILE_SHARE_DELETE lets the holder delete the file on close while others still have it open.
    HANDLE file = CreateFileW(native.c_str(), GENERIC_READ | GENERIC_WRITE,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        throw FileSystemError(QStringLiteral("Cannot open the lock file"), path, static_cast<int>(GetLastError()));
    OVERLAPPED overlapped{};
    if (!LockFileEx(file, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &overlapped)) {
        const DWORD error = GetLastError();
        CloseHandle(file);
        throw FileSystemError(QStringLiteral("Cannot lock the store, another process holds its lock file"), path,
                              static_cast<int>(error));
    }
    SetEndOfFile(file); // emptied: the lock file carries no content
    auto handle = std::make_unique<Handle>();
    handle->file = file;
    return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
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
    DeleteFileW(m_path.toStdWString().c_str());
    OVERLAPPED overlapped{};
    UnlockFileEx(m_handle->file, 0, 1, 0, &overlapped);
    CloseHandle(m_handle->file);
    m_handle->file = INVALID_HANDLE_VALUE;
}

#else

struct FileLock::Handle
{
    int fd = -1;
};

namespace {

bool sameFile(int fd, const QByteArray &path)
{
    struct stat opened
    {
    };
    struct stat named
    {
    };
    if (::fstat(fd, &opened) != 0 || ::stat(path.constData(), &named) != 0)
        return false;
    return opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

} // namespace

std::unique_ptr<FileLock> FileLock::acquire(const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // A holder deletes the file when it lets go; a lock taken on such a deleted file guards nothing,
    // so the lock counts only when the path still names the file that was locked.
    for (int attempt = 0; attempt < 8; ++attempt) {
        const int fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            throw FileSystemError(QStringLiteral("Cannot open the lock file"), path, errno);
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            if (error == EWOULDBLOCK)
                throw FileSystemError(QStringLiteral("Cannot lock the store, another process holds its lock file"),
                                      path, error);
            throw FileSystemError(QStringLiteral("Cannot lock the store's lock file"), path, error);
        }
        if (sameFile(fd, native)) {
            if (::ftruncate(fd, 0) != 0) {
                // An empty lock file is tidier but not needed for the lock to hold.
            }
            auto handle = std::make_unique<Handle>();
            handle->fd = fd;
            return std::unique_ptr<FileLock>(new FileLock(path, std::move(handle)));
        }
        ::close(fd);
    }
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

FileLock::FileLock(QString path, std::unique_ptr<Handle> handle) : m_path(std::move(path)), m_handle(std::move(handle))
{
}

} // namespace quorvel
