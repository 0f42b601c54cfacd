#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

namespace quorvel {

// Writes a ZIP archive whose entries are compressed with deflate, in the order they were added.
// Nothing touches the target until close(), which writes a temporary file beside it and then
// replaces the target, so a failed export never leaves half an archive behind.
class ZipArchiveWriter
{
public:
    // Throws FileSystemError("Zip encode failed") when the archive cannot be started.
    explicit ZipArchiveWriter(const QString &path);
    ~ZipArchiveWriter();

    ZipArchiveWriter(const ZipArchiveWriter &) = delete;
    ZipArchiveWriter &operator=(const ZipArchiveWriter &) = delete;

    // The file's bytes are read while close() writes the archive, so memory holds at most one
    // file's worth of buffers at a time. Image data is already compressed; the fastest deflate
    // level saves time without losing much size.
    void addFile(const QString &entryName, const QString &sourcePath, int level = 1);
    void addBytes(const QString &entryName, const QByteArray &bytes, int level = 9);

    // Throws FileSystemError("Zip encode failed", path) when anything could not be written, also
    // when a source file has disappeared meanwhile.
    void close();

private:
    struct Handle;

    void addSource(const QString &entryName, void *source, int level);
    [[noreturn]] void fail(const QString &detail) const;

    QString m_path;
    std::unique_ptr<Handle> m_handle;
    // libzip reads added buffers only at close(); they must live until then.
    QList<QByteArray> m_buffers;
};

} // namespace quorvel
