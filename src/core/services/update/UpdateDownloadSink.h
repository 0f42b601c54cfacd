#pragma once

#include "core/services/update/UpdateHttpExchange.h"

#include <QCryptographicHash>
#include <QFile>
#include <QString>

#include <functional>
#include <optional>

namespace quorvel {

// Writes a download body to its ".part" file while hashing it, and reports progress. The file
// gets its final name elsewhere, only after the digest has matched.
class UpdateDownloadSink final : public UpdateHttpBodySink
{
public:
    using ProgressCallback = std::function<void(qint64 received, std::optional<qint64> total)>;

    UpdateDownloadSink(QString partPath, ProgressCallback onProgress);
    ~UpdateDownloadSink() override;

    UpdateDownloadSink(const UpdateDownloadSink &) = delete;
    UpdateDownloadSink &operator=(const UpdateDownloadSink &) = delete;

    // Both throw FileSystemError when the file cannot be created or written.
    void begin(std::optional<qint64> contentLength) override;
    void write(const QByteArray &chunk) override;

    // Flushes and closes the file; throws FileSystemError when the bytes did not all reach it.
    void finish();
    // Closes and deletes the part file, whether or not this sink created it.
    void discard();

    [[nodiscard]] QString digestHex() const;

private:
    QString m_partPath;
    ProgressCallback m_onProgress;
    QFile m_file;
    QCryptographicHash m_hash{QCryptographicHash::Sha256};
    qint64 m_received = 0;
    std::optional<qint64> m_total;
};

} // namespace quorvel
