#pragma once

#include "core/storage/StoreFile.h"

#include <QFile>

namespace quorvel {

// A store file on the local disk, unbuffered: every write goes to the OS at once, in one call.
class LocalStoreFile final : public StoreFile
{
public:
    // Throws FileSystemError when the file cannot be opened or created.
    [[nodiscard]] static std::unique_ptr<StoreFile> open(const QString &path, Mode mode);

    [[nodiscard]] QString path() const override { return m_file.fileName(); }
    [[nodiscard]] qint64 size() const override;
    [[nodiscard]] qint64 read(qint64 offset, char *data, qint64 maxSize) override;
    void write(qint64 offset, const char *data, qint64 size) override;
    void resize(qint64 size) override;
    void close() override;

private:
    explicit LocalStoreFile(const QString &path) : m_file(path) {}
    void seekTo(qint64 offset);
    [[noreturn]] void fail(const QString &what, int osError) const;

    QFile m_file;
    qint64 m_position = 0;
};

} // namespace quorvel
