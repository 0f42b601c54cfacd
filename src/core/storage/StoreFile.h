#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace quorvel {

// One file as the record store uses it: positional reads and whole writes. The store reaches its
// files only through this interface, so a test can hand it a file whose writes fail.
class StoreFile
{
public:
    enum class Mode {
        readWrite, // opens or creates, keeps the content
        truncate,  // opens or creates, empties it
    };

    virtual ~StoreFile() = default;

    [[nodiscard]] virtual QString path() const = 0;
    [[nodiscard]] virtual qint64 size() const = 0;
    // Reads up to maxSize bytes at offset; fewer only at the end of the file. Throws FileSystemError.
    [[nodiscard]] virtual qint64 read(qint64 offset, char *data, qint64 maxSize) = 0;
    // Writes every byte at offset or throws FileSystemError.
    virtual void write(qint64 offset, const char *data, qint64 size) = 0;
    virtual void resize(qint64 size) = 0;
    virtual void close() = 0;
};

// Opens a store file; throws FileSystemError.
using StoreFileOpener = std::function<std::unique_ptr<StoreFile>(const QString &path, StoreFile::Mode mode)>;

} // namespace quorvel
