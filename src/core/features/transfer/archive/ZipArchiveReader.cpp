/*
 * Opens a ZIP archive through libzip and decompresses single entries into memory within fixed
 * limits. open() checks the declared entry count, opens the archive and builds an index by name;
 * find() answers from that index, and its result is what read() takes. Each completed read adds to
 * a running total that later reads are measured against, so reading an entry twice counts twice.
 */
#include "core/features/transfer/archive/ZipArchiveReader.h"

#include "core/common/Errors.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <limits>

#include <zip.h>

namespace quorvel {

namespace {

constexpr qint64 chunkSize = 64 * 1024;
// The fixed part of the end record; an archive comment of up to 65,535 bytes may follow it.
constexpr qint64 endRecordSize = 22;
// The ZIP64 locator sits directly before the end record.
constexpr qint64 zip64LocatorSize = 20;
constexpr qint64 zip64EndRecordSize = 56;

// libzip and QFile must reach the same file, so outside Windows the path is encoded the way Qt
// encodes file names.
QByteArray nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8(); // libzip takes UTF-8 paths on Windows
#else
    return QFile::encodeName(path);
#endif
}

template <typename T> T readLittle(const QByteArray &bytes, qint64 offset)
{
    return qFromLittleEndian<T>(bytes.constData() + offset);
}

// The entry count the archive's end record declares, read before libzip loads the directory so
// that a forged count cannot make it allocate without bound. None when no end record is found;
// libzip then rejects the file itself.
std::optional<quint64> declaredEntryCount(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    // Covers the longest possible comment, the end record and the locator: 65,535 + 22 + 20 =
    // 65,577 bytes. A shorter file is read whole.
    const qint64 tailSize = std::min<qint64>(size, endRecordSize + 0xFFFF + zip64LocatorSize);
    if (tailSize < endRecordSize || !file.seek(size - tailSize))
        return std::nullopt;
    const QByteArray tail = file.read(tailSize);
    const qint64 end = tail.lastIndexOf(QByteArrayLiteral("PK\x05\x06"));
    // A signature too close to the end of the file is refused, which keeps the field reads below
    // inside the buffer.
    if (end < 0 || end + endRecordSize > tail.size())
        return std::nullopt;
    // The record holds two 16-bit counts, the entries on this disk and those in total. The larger
    // one is taken, so a small value in one cannot hide a large value in the other.
    quint64 count = std::max(readLittle<quint16>(tail, end + 8), readLittle<quint16>(tail, end + 10));
    const qint64 locator = end - zip64LocatorSize;
    // Counts above 65,535 do not fit the 16-bit fields; an archive of 70,000 entries keeps its
    // real count in the ZIP64 record the locator points to. If that record cannot be read, the
    // 16-bit count stands.
    if (locator >= 0 && tail.mid(locator, 4) == QByteArrayLiteral("PK\x06\x07")) {
        const auto recordOffset = readLittle<quint64>(tail, locator + 8);
        // Compared as unsigned before the cast, so a huge offset cannot turn into a negative
        // position.
        if (recordOffset <= static_cast<quint64>(size) && file.seek(static_cast<qint64>(recordOffset))) {
            const QByteArray record = file.read(zip64EndRecordSize);
            if (record.size() == zip64EndRecordSize && record.startsWith(QByteArrayLiteral("PK\x06\x06")))
                count = std::max({count, readLittle<quint64>(record, 24), readLittle<quint64>(record, 32)});
        }
    }
    return count;
}

QString libzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // Copied into the QString before zip_error_fini() releases what the error object holds.
    QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

[[noreturn]] void throwDamaged(const ZipEntryInfo &entry, const QString &detail)
{
    throw FormatError(QStringLiteral("Archive entry damaged: ") + entry.name + QStringLiteral(" (") + detail + u')');
}

} // namespace

// Owns the libzip archive. zip_discard() closes it without saving, and copying is forbidden
// because two owners would discard it twice.
struct ZipArchiveReader::Handle
{
    explicit Handle(zip_t *archive) : zip(archive) {}
    ~Handle() { zip_discard(zip); }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    zip_t *zip;
};

namespace {

// Closes the opened entry on every way out of read(), the throws included.
struct FileCloser
{
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};

} // namespace

std::unique_ptr<ZipArchiveReader> ZipArchiveReader::open(const QString &path, const ArchiveLimits &limits)
{
    if (const auto count = declaredEntryCount(path); count && *count > static_cast<quint64>(limits.maxEntries))
        throw FormatError(QStringLiteral("Archive has too many entries: ") + QString::number(*count));
    int code = 0;
    zip_t *archive = zip_open(nativePath(path).constData(), ZIP_RDONLY, &code);
    if (archive == nullptr)
        throw FormatError(QStringLiteral("Not a zip archive: ") + libzipError(code));
    // The reader owns the archive before indexing starts, so an exception from indexEntries()
    // still closes it. The constructor is private, which rules out make_unique for the reader.
    std::unique_ptr<ZipArchiveReader> reader(new ZipArchiveReader(std::make_unique<Handle>(archive), limits));
    reader->indexEntries();
    return reader;
}

ZipArchiveReader::ZipArchiveReader(std::unique_ptr<Handle> handle, const ArchiveLimits &limits)
    : m_handle(std::move(handle)), m_limits(limits)
{
}

// Defined where Handle is a complete type, which unique_ptr needs to delete it.
ZipArchiveReader::~ZipArchiveReader() = default;

void ZipArchiveReader::indexEntries()
{
    const zip_int64_t count = zip_get_num_entries(m_handle->zip, 0);
    // libzip's own count is tested as well, because declaredEntryCount() may have found no record
    // or read a different number.
    if (count > m_limits.maxEntries)
        throw FormatError(QStringLiteral("Archive has too many entries: ") + QString::number(count));
    m_entries.reserve(count);
    for (zip_int64_t index = 0; index < count; ++index) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        if (zip_stat_index(m_handle->zip, static_cast<zip_uint64_t>(index), 0, &stat) != 0)
            throw FormatError(QStringLiteral("Not a zip archive: ") + QString::fromUtf8(zip_strerror(m_handle->zip)));
        // Without a name the entry cannot be looked up, and without a size read() has nothing to
        // check against, so it is treated as absent.
        if ((stat.valid & ZIP_STAT_NAME) == 0 || (stat.valid & ZIP_STAT_SIZE) == 0)
            continue;
        const QString name = QString::fromUtf8(stat.name);
        if (name.endsWith(u'/'))
            continue;
        // libzip's size is an unsigned 64-bit number. Capping it keeps the stored size from
        // turning negative and slipping under the limit checks.
        m_entries.insert(name, ZipEntryInfo{index, name, static_cast<qint64>(std::min<zip_uint64_t>(
                                                             stat.size, std::numeric_limits<qint64>::max()))});
    }
}

std::optional<ZipEntryInfo> ZipArchiveReader::find(const QString &name) const
{
    const auto found = m_entries.constFind(name);
    return found == m_entries.cend() ? std::nullopt : std::optional<ZipEntryInfo>(*found);
}

QByteArray ZipArchiveReader::read(const ZipEntryInfo &entry, qint64 maxBytes)
{
    if (entry.size > maxBytes)
        throw FormatError(QStringLiteral("Archive entry too large: ") + entry.name + QStringLiteral(" (") +
                          QString::number(entry.size) + QStringLiteral(" bytes)"));
    // Subtracting from the limit avoids the overflow that adding a huge size could cause. With a
    // limit of 100 and 70 bytes read, an entry of 30 passes and one of 31 is refused.
    if (entry.size > m_limits.maxTotalBytes - m_bytesRead)
        throw FormatError(QStringLiteral("Archive too large when unpacked (limit ") +
                          QString::number(m_limits.maxTotalBytes) + QStringLiteral(" bytes)"));

    std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(m_handle->zip, static_cast<zip_uint64_t>(entry.index), 0));
    if (!file)
        throwDamaged(entry, QString::fromUtf8(zip_strerror(m_handle->zip)));

    // One byte more than declared is asked for, so that a stream that inflates beyond its declared
    // size is caught without ever holding more than that.
    QByteArray bytes(entry.size, Qt::Uninitialized);
    qint64 filled = 0;
    char overflow = 0;
    for (;;) {
        const qint64 room = entry.size - filled;
        // If libzip fills each request, an entry of 100,000 bytes is read as 65,536, then 34,464,
        // then a one-byte probe into `overflow`. The probe has to return 0, and it brings libzip
        // to the end of the data, where the checksum is compared. An empty entry goes straight to
        // the probe.
        char *target = room > 0 ? bytes.data() + filled : &overflow;
        const zip_int64_t got = zip_fread(file.get(), target, static_cast<zip_uint64_t>(room > 0 ? std::min(room, chunkSize) : 1));
        if (got < 0)
            throwDamaged(entry, QString::fromUtf8(zip_file_strerror(file.get())));
        if (got == 0)
            break;
        if (room <= 0)
            throwDamaged(entry, QStringLiteral("more data than declared"));
        filled += got;
    }
    if (filled != entry.size)
        throwDamaged(entry, QStringLiteral("less data than declared"));
    // Only a complete entry counts; one that throws on the way leaves the total as it was.
    m_bytesRead += filled;
    return bytes;
}

} // namespace quorvel
