/*
 * Streams a download body into a file and feeds the same bytes to a running SHA-256, so the digest
 * is ready without reading the file back. The calls must come in the order begin, write per chunk,
 * finish, and digestHex covers the bytes written so far. Failure to create, write or flush the
 * file surfaces as FileSystemError.
 */
#include "core/services/update/UpdateDownloadSink.h"

#include "core/common/Errors.h"

#include <QDir>
#include <QFileInfo>

namespace quorvel {

UpdateDownloadSink::UpdateDownloadSink(QString partPath, ProgressCallback onProgress)
    : m_partPath(std::move(partPath)), m_onProgress(std::move(onProgress)), m_file(m_partPath)
{
}

UpdateDownloadSink::~UpdateDownloadSink()
{
    m_file.close();
}

void UpdateDownloadSink::begin(std::optional<qint64> contentLength)
{
    m_total = contentLength;
    if (m_onProgress)
        m_onProgress(0, m_total);
    const QString folder = QFileInfo(m_partPath).absolutePath();
    if (!QDir().mkpath(folder))
        throw FileSystemError(QStringLiteral("Creation of the download folder failed"), folder);
    // Truncating drops the bytes of an earlier attempt, which would spoil the size check in
    // finish. The hash and m_received are not reset here, so one sink serves one download.
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileSystemError(QStringLiteral("Cannot open the download file: ") + m_file.errorString(), m_partPath);
}

void UpdateDownloadSink::write(const QByteArray &chunk)
{
    if (m_file.write(chunk) != chunk.size())
        throw FileSystemError(QStringLiteral("Writing the download file failed: ") + m_file.errorString(), m_partPath);
    m_hash.addData(chunk);
    m_received += chunk.size();
    if (m_onProgress)
        m_onProgress(m_received, m_total);
}

void UpdateDownloadSink::finish()
{
    // A failed final flush would leave a short file behind a digest computed from memory, so
    // it counts as a write failure instead of being ignored.
    const bool flushed = m_file.flush() && m_file.error() == QFileDevice::NoError;
    // Taken before close, which clears the error text.
    const QString reason = m_file.errorString();
    m_file.close();
    if (!flushed || QFileInfo(m_partPath).size() != m_received)
        throw FileSystemError(QStringLiteral("Writing the download file failed: ") + reason, m_partPath);
}

void UpdateDownloadSink::discard()
{
    // Windows refuses to delete a file that is still open here.
    m_file.close();
    QFile::remove(m_partPath);
}

QString UpdateDownloadSink::digestHex() const
{
    return QString::fromLatin1(m_hash.result().toHex());
}

} // namespace quorvel
