#pragma once

#include "core/storage/RecordKey.h"
#include "core/storage/RecordValue.h"
#include "core/storage/StoreFile.h"
#include "core/storage/StoreFilePaths.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <map>
#include <memory>
#include <memory_resource>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel {

class ByteWriter;
class FileLock;
class RecordCodecTable;
class StoreListenable;

// One open store: an append-only file of checksummed frames, fully held in memory. Reads come from
// memory; every write batch is one append to the file, made before the call returns, and throws on
// failure after the in-memory state has been put back. After close() every operation throws StateError.
class RecordStore final : public QObject
{
    Q_OBJECT

public:
    using Batch = QList<std::pair<RecordKey, RecordValue>>;

    struct Location
    {
        QString folder;
        QString name; // lower-cased by open()
    };

    // Opens the store's files, takes its lock and loads the data file; a damaged tail is cut off.
    // Throws FileSystemError (also when another process holds the lock) or FormatError for
    // undecodable content inside an intact frame; then nothing is left open and the file is unchanged.
    [[nodiscard]] static std::shared_ptr<RecordStore>
    open(const Location &location, std::shared_ptr<const RecordCodecTable> codecs, const StoreFileOpener &opener);
    ~RecordStore() override;

    RecordStore(const RecordStore &) = delete;
    RecordStore &operator=(const RecordStore &) = delete;

    [[nodiscard]] const QString &name() const noexcept { return m_name; }
    [[nodiscard]] const StoreFilePaths &paths() const noexcept { return m_paths; }
    [[nodiscard]] bool isOpen() const noexcept { return m_open; }

    [[nodiscard]] std::optional<RecordValue> get(const RecordKey &key) const;
    [[nodiscard]] bool containsKey(const RecordKey &key) const;
    // In key order: integer keys first, then strings by UTF-16 code units.
    [[nodiscard]] QList<RecordKey> keys() const;
    [[nodiscard]] QList<RecordValue> values() const;
    // Calls visit(key, value) for every entry in key order, without copying the values: reading a large store
    // into records then costs one copy per record instead of two.
    template <typename Visit> void forEachEntry(Visit &&visit) const
    {
        ensureOpen();
        for (const auto &[key, entry] : m_index)
            visit(key, entry.value);
    }
    [[nodiscard]] qsizetype size() const;

    // One batch each. Throws ArgumentError for a string key longer than 255 UTF-8 bytes (nothing
    // is written) and FormatError for a value without a codec.
    void put(const RecordKey &key, const RecordValue &value);
    void putAll(const Batch &entries);
    // Keys that are not present are skipped; nothing is written when none is present.
    void deleteKey(const RecordKey &key);
    void deleteAll(const QList<RecordKey> &keys);

    // A view that signals after every change, or only after changes of `keys` when given.
    [[nodiscard]] std::unique_ptr<StoreListenable> listenable(std::optional<QSet<RecordKey>> keys = std::nullopt);

    // Rewrites the data file with only the live frames. Runs by itself when enough entries are dead.
    void compact();
    void close();

    // Figures of the file, for tests and diagnostics.
    [[nodiscard]] int deadEntryCount() const noexcept { return m_deadEntries; }
    [[nodiscard]] qint64 writeOffset() const noexcept { return m_writeOffset; }

Q_SIGNALS:
    // A put, a delete of a present key, or the restored state after a failed write.
    // `value` is empty for a deleted key.
    void changed(const quorvel::RecordKey &key, const std::optional<quorvel::RecordValue> &value);
    // The store has been closed; it emits nothing afterwards.
    void closed();

private:
    struct Entry
    {
        RecordValue value;
        qint64 offset = 0;
        quint32 length = 0;
    };
    // Index nodes come from a pool: they sit together in memory, so walks over the index (compaction,
    // keys(), values()) touch few pages, and no node carries an allocator header.
    using Index = std::pmr::map<RecordKey, Entry>;
    // One frame of a batch; a null value deletes.
    struct Operation
    {
        RecordKey key;
        const RecordValue *value;
    };
    // A key a batch changed, with its frame from before, to undo a failed write.
    struct Touched
    {
        RecordKey key;
        std::optional<Entry> previous;
    };

    RecordStore(const Location &location, std::shared_ptr<const RecordCodecTable> codecs, StoreFileOpener opener);

    void openFiles();
    void recoverFromCompaction();
    void load();
    void ensureOpen() const;
    void writeBatch(const std::vector<Operation> &operations);
    void appendBuffer(quint32 firstLength, size_t frameCount);
    void rollBack(const std::vector<Touched> &touched);
    void applyCompactionRule();
    void compactNow();
    void reopenDataFile();
    void releaseFiles() noexcept;

    QString m_name;
    QString m_folder;
    StoreFilePaths m_paths;
    std::shared_ptr<const RecordCodecTable> m_codecs;
    StoreFileOpener m_opener;
    std::unique_ptr<StoreFile> m_file;
    std::unique_ptr<FileLock> m_lock;
    std::unique_ptr<ByteWriter> m_buffer;
    std::pmr::unsynchronized_pool_resource m_nodePool;
    Index m_index{&m_nodePool};
    qint64 m_writeOffset = 0;
    int m_deadEntries = 0;
    bool m_compactionScheduled = false;
    // Bytes of a failed append are still in the file past the write offset.
    bool m_tailDirty = false;
    bool m_open = false;
};

} // namespace quorvel
