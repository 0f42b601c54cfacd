#pragma once

#include <QByteArray>
#include <QString>

namespace quorvel {

// The file operations behind the images folder; a seam, so that tests can make a copy or a write fail.
class ImageFileSystem
{
public:
    virtual ~ImageFileSystem() = default;

    // Creates the folder with every missing parent. Throws FileSystemError.
    virtual void makeFolder(const QString &path) = 0;
    // Copies `source` to `target`, replacing a file of that name. The target appears complete or not
    // at all. Throws FileSystemError.
    virtual void copyFile(const QString &source, const QString &target) = 0;
    // Writes `bytes` to `target`, replacing it, flushed to disk; complete or not at all. Throws FileSystemError.
    virtual void writeFile(const QString &target, const QByteArray &bytes) = 0;
    [[nodiscard]] virtual bool exists(const QString &path) const = 0;
    // False when the file could not be removed.
    virtual bool removeFile(const QString &path) = 0;
};

} // namespace quorvel
