#pragma once

#include "core/features/transfer/archive/ArchiveLimits.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

namespace quorvel {

// One file entry of an archive as its directory describes it.
struct ZipEntryInfo
{
    qint64 index = 0;
    QString name;
    // The uncompressed size the directory declares; reading never yields more.
    qint64 size = 0;
};

// Reads entries of a ZIP archive on demand, one at a time, within the given limits; the archive
// stays open until the reader is destroyed. Entry names are only used as keys, never as paths.
// Not safe for use from two threads at once, but it may move between threads.
class ZipArchiveReader
{
public:
    // Throws FormatError("Not a zip archive: ...") for anything libzip cannot open, and
    // FormatError("Archive has too many entries") beyond the limit, before the directory is loaded.
    [[nodiscard]] static std::unique_ptr<ZipArchiveReader> open(const QString &path, const ArchiveLimits &limits);
    ~ZipArchiveReader();

    ZipArchiveReader(const ZipArchiveReader &) = delete;
    ZipArchiveReader &operator=(const ZipArchiveReader &) = delete;

    // File entries (directories excluded) by their exact UTF-8 name; a later duplicate wins.
    [[nodiscard]] std::optional<ZipEntryInfo> find(const QString &name) const;
    [[nodiscard]] const ArchiveLimits &limits() const noexcept { return m_limits; }

    // The entry's bytes, decompressed and checked. Throws FormatError when the entry is larger than
    // the per-entry limit, when this reader would pass its total limit, or when the data do not
    // match the directory (more bytes than declared, a wrong checksum, a damaged stream).
    [[nodiscard]] QByteArray read(const ZipEntryInfo &entry, qint64 maxBytes);
    [[nodiscard]] QByteArray read(const ZipEntryInfo &entry) { return read(entry, m_limits.maxEntryBytes); }

    // Bytes read so far through this reader.
    [[nodiscard]] qint64 bytesRead() const noexcept { return m_bytesRead; }

private:
    struct Handle;

    ZipArchiveReader(std::unique_ptr<Handle> handle, const ArchiveLimits &limits);
    void indexEntries();

    std::unique_ptr<Handle> m_handle;
    ArchiveLimits m_limits;
    QHash<QString, ZipEntryInfo> m_entries;
    qint64 m_bytesRead = 0;
};

} // namespace quorvel
