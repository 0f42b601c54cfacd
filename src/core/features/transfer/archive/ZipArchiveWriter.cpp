/*
 * Collects entries for a ZIP archive and lets libzip compress and write them in one step.
 * addFile() and addBytes() each wrap their input in a libzip source and hand it to addSource();
 * the work itself happens in close(). A successful close() gives up the libzip archive, so nothing
 * may be added after it. A writer destroyed before that discards what was added.
 */
#include "core/features/transfer/archive/ZipArchiveWriter.h"

#include "core/common/Errors.h"

#include <QFile>

#include <zip.h>

namespace quorvel {

namespace {

QByteArray nativePath(const QString &path)
{
#ifdef Q_OS_WIN
    return path.toUtf8();
#else
    return QFile::encodeName(path);
#endif
}

} // namespace

struct ZipArchiveWriter::Handle
{
    explicit Handle(zip_t *archive) : zip(archive) {}
    ~Handle()
    {
        // Null means that zip_close() succeeded and freed the archive. After a failed close the
        // archive still exists and has to be discarded here.
        if (zip != nullptr)
            zip_discard(zip);
    }
    Handle(const Handle &) = delete;
    Handle &operator=(const Handle &) = delete;

    zip_t *zip;
};

ZipArchiveWriter::ZipArchiveWriter(const QString &path) : m_path(path)
{
    int code = 0;
    // ZIP_TRUNCATE ignores what an existing file contains, so its old entries do not carry over.
    zip_t *archive = zip_open(nativePath(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // No handle exists yet to ask for the error text, so it is made from the code.
    if (archive == nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString detail = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail(detail);
    }
    m_handle = std::make_unique<Handle>(archive);
}

ZipArchiveWriter::~ZipArchiveWriter() = default;

void ZipArchiveWriter::addFile(const QString &entryName, const QString &sourcePath, int level)
{
    // Start 0 and length -1 take the whole file.
    zip_source_t *source = zip_source_file(m_handle->zip, nativePath(sourcePath).constData(), 0, -1);
    if (source == nullptr)
        fail(QString::fromUtf8(zip_strerror(m_handle->zip)));
    addSource(entryName, source, level);
}

void ZipArchiveWriter::addBytes(const QString &entryName, const QByteArray &bytes, int level)
{
    // The list shares the bytes with the caller's array. When it grows, the QByteArray objects
    // move but their data stay put, so pointers given to libzip earlier remain valid.
    m_buffers.append(bytes);
    const QByteArray &kept = m_buffers.last();
    zip_source_t *source =
        zip_source_buffer(m_handle->zip, kept.constData(), static_cast<zip_uint64_t>(kept.size()), 0);
    if (source == nullptr)
        fail(QString::fromUtf8(zip_strerror(m_handle->zip)));
    addSource(entryName, source, level);
}

void ZipArchiveWriter::addSource(const QString &entryName, void *source, int level)
{
    auto *zipSource = static_cast<zip_source_t *>(source);
    // ZIP_FL_OVERWRITE makes a second entry of the same name replace the first.
    const zip_int64_t index =
        zip_file_add(m_handle->zip, entryName.toUtf8().constData(), zipSource, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
    if (index < 0) {
        // libzip takes over the source only when the add succeeds, so a refused one is freed here.
        zip_source_free(zipSource);
        fail(QString::fromUtf8(zip_strerror(m_handle->zip)));
    }
    if (zip_set_file_compression(m_handle->zip, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE,
                                 static_cast<zip_uint32_t>(level)) != 0)
        fail(QString::fromUtf8(zip_strerror(m_handle->zip)));
}

void ZipArchiveWriter::close()
{
    if (zip_close(m_handle->zip) != 0)
        fail(QString::fromUtf8(zip_strerror(m_handle->zip)));
    // Keeps the destructor from discarding an archive that zip_close() has already freed.
    m_handle->zip = nullptr;
    m_buffers.clear();
}

void ZipArchiveWriter::fail(const QString &detail) const
{
    throw FileSystemError(QStringLiteral("Zip encode failed: ") + detail, m_path);
}

} // namespace quorvel
