/*
 * Rebuilds a store's current entries in memory by replaying its data file from the first frame to
 * the last. The whole file is loaded once and wrapped as a StoreFile, so FrameScanner can walk it
 * and FrameCodec can decode each frame. The resulting map is what get() searches; later changes to
 * the file don't show in it.
 */
#include "core/storage/StoreSnapshot.h"

#include "core/common/Errors.h"
#include "core/storage/FrameCodec.h"
#include "core/storage/FrameScanner.h"
#include "core/storage/StoreFile.h"
#include "core/storage/StoreFilePaths.h"

#include <QFile>
#include <cstring>

namespace quorvel {

namespace {

// The file's bytes as read once; the scanner walks them like a file on disk, and nothing is ever written.
class BytesStoreFile final : public StoreFile
{
public:
    BytesStoreFile(QString path, QByteArray bytes) : m_path(std::move(path)), m_bytes(std::move(bytes)) {}

    [[nodiscard]] QString path() const override { return m_path; }
    [[nodiscard]] qint64 size() const override { return m_bytes.size(); }
    [[nodiscard]] qint64 read(qint64 offset, char *data, qint64 maxSize) override
    {
        // Clamps to what is left after offset: with 100 bytes held, a read of 64 at offset 90
        // returns 10, and one at offset 120 gives 0 instead of a negative count.
        const qint64 count = qBound<qint64>(0, m_bytes.size() - offset, maxSize);
        if (count > 0)
            std::memcpy(data, m_bytes.constData() + offset, static_cast<size_t>(count));
        return count;
    }
    void write(qint64, const char *, qint64) override { refuse(); }
    void resize(qint64) override { refuse(); }
    void close() override {}

private:
    [[noreturn]] void refuse() const { throw StateError(QStringLiteral("A store snapshot is read-only: ") + m_path); }

    QString m_path;
    QByteArray m_bytes;
};

} // namespace

StoreSnapshot StoreSnapshot::read(const QString &folder, const QString &name, const RecordCodecTable &codecs)
{
    const QString path = StoreFilePaths::forStore(folder, name.toLower()).data;
    StoreSnapshot snapshot;
    QFile file(path);
    if (!file.exists())
        return snapshot;
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read the store file: ") + file.errorString(), path);
    BytesStoreFile bytes(path, file.readAll());
    FrameScanner scanner(bytes);
    while (const auto frame = scanner.next()) {
        FrameCodec::Frame decoded = FrameCodec::read(*frame, codecs);
        // Order matters: a later frame for a key replaces the earlier one, and a frame without a
        // value deletes the key. Writing A=1, A=2, then deleting A leaves no entry for A.
        if (decoded.value)
            snapshot.m_entries.insert_or_assign(std::move(decoded.key), std::move(*decoded.value));
        else
            snapshot.m_entries.erase(decoded.key);
    }
    return snapshot;
}

std::optional<RecordValue> StoreSnapshot::get(const RecordKey &key) const
{
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return std::nullopt;
    return found->second;
}

} // namespace quorvel
