#pragma once

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

namespace quorvel {

// What names one file on its volume, whichever path reaches it: device and inode on Linux, volume
// serial number and file index on Windows.
struct FileIdentity
{
    quint64 volume = 0;
    quint64 index = 0;

    friend bool operator==(const FileIdentity &, const FileIdentity &) = default;
};

// Whether a lock taken on the file `locked` guards the file that the lock's path names now. A holder
// deletes its lock file when it lets go; a copy that opened the file just before may still lock it, and
// a lock on a deleted file guards nothing while a third copy locks the new file of that name. An
// identity that could not be read (the path names nothing any more) counts as a different file.
[[nodiscard]] bool lockGuardsPath(const std::optional<FileIdentity> &locked, const std::optional<FileIdentity> &named);

// An exclusive lock on a file, taken without waiting and held until the object goes away
// (flock on Linux, LockFileEx on Windows). The file is created if missing and emptied. The lock counts
// only once the path is seen to still name the locked file (lockGuardsPath); otherwise it is let go and
// taken again on the file that now has the name.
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
