#pragma once

#include "core/common/Errors.h"
#include "core/storage/LocalStoreFile.h"
#include "core/storage/StoreFile.h"

#include <QStringList>
#include <memory>

namespace quorvel::test {

// Switches a test flips to make the store's files misbehave.
struct StoreFaults
{
    bool failWrites = false;
    qint64 bytesBeforeFailure = 0; // a failing write still puts this many bytes into the file
    int writesBeforeFailure = 0;   // with failWrites: this many writes still succeed first
    bool failResizes = false;      // so a failed append cannot be cut off again
    qint64 readableLimit = -1;     // reads see the file as ending here (-1: the real end)
    QStringList openedPaths;
};

// A local store file whose writes and reads fail on demand.
class FaultyStoreFile final : public StoreFile
{
public:
    FaultyStoreFile(std::unique_ptr<StoreFile> inner, std::shared_ptr<StoreFaults> faults)
        : m_inner(std::move(inner)), m_faults(std::move(faults))
    {
    }

    [[nodiscard]] QString path() const override { return m_inner->path(); }
    [[nodiscard]] qint64 size() const override { return m_inner->size(); }
    [[nodiscard]] qint64 read(qint64 offset, char *data, qint64 maxSize) override
    {
        if (m_faults->readableLimit >= 0)
            maxSize = std::max<qint64>(0, std::min(maxSize, m_faults->readableLimit - offset));
        return m_inner->read(offset, data, maxSize);
    }
    void write(qint64 offset, const char *data, qint64 size) override
    {
        if (!m_faults->failWrites || m_faults->writesBeforeFailure-- > 0) {
            m_inner->write(offset, data, size);
            return;
        }
        const qint64 partial = std::min(size, m_faults->bytesBeforeFailure);
        if (partial > 0)
            m_inner->write(offset, data, partial);
        throw FileSystemError(QStringLiteral("No space left on device"), path(), 28);
    }
    void resize(qint64 size) override
    {
        if (m_faults->failResizes)
            throw FileSystemError(QStringLiteral("Cannot truncate file"), path(), 5);
        m_inner->resize(size);
    }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<StoreFile> m_inner;
    std::shared_ptr<StoreFaults> m_faults;
};

[[nodiscard]] inline StoreFileOpener faultyOpener(const std::shared_ptr<StoreFaults> &faults)
{
    return [faults](const QString &path, StoreFile::Mode mode) -> std::unique_ptr<StoreFile> {
        faults->openedPaths.append(path);
        return std::make_unique<FaultyStoreFile>(LocalStoreFile::open(path, mode), faults);
    };
}

} // namespace quorvel::test
