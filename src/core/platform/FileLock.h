#pragma once

#include <QString>
#include <memory>

namespace quorvel {

// An exclusive lock on a file, taken without waiting and held until the object goes away
// (flock on Linux, LockFileEx on Windows). The file is created if missing and emptied.
class FileLock
{
public:
    // Throws FileSystemError with the path and the OS error code when the lock is held elsewhere
    // (EWOULDBLOCK on Linux, 33 on Windows) or the file cannot be opened.
    [[nodiscard]] static std::unique_ptr<FileLock> acquire(const QString &path);
    ~FileLock();

    FileLock(const FileLock &) = delete;
    FileLock &operator=(const FileLock &) = delete;

    [[nodiscard]] const QString &path() const noexcept { return m_path; }
    // Releases the lock and deletes the file while still holding it, so no other holder's file goes.
    void releaseAndRemove() noexcept;

private:
    struct Handle;
    FileLock(QString path, std::unique_ptr<Handle> handle);

    QString m_path;
    std::unique_ptr<Handle> m_handle;
};

} // namespace quorvel
