#pragma once

namespace quorvel {

class FileSystemError;

// True when a store could not be opened because another process holds its lock: the OS code 33
// (a lock violation on Windows), else a path ending in ".lock", else a message that mentions a lock.
[[nodiscard]] bool isStoreLockError(const FileSystemError &error);

} // namespace quorvel
