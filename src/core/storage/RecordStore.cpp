#include "core/storage/RecordStore.h"

#include "core/common/Errors.h"
#include "core/platform/FileLock.h"
#include "core/storage/ByteWriter.h"
#include "core/storage/FrameCodec.h"
#include "core/storage/FrameScanner.h"
#include "core/storage/LocalStoreFile.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/StoreCompaction.h"
#include "core/storage/StoreListenable.h"
#include "core/storage/StringInterner.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cerrno>

namespace quorvel {

namespace {

constexpr int compactionMinDeadEntries = 60;
constexpr double compactionMinDeadRatio = 0.15;

QString withoutTrailingSeparator(const QString &folder)
{
    if (folder.endsWith(u'\\') || folder.endsWith(u'/'))
        return folder.chopped(1);
    return folder;
}

} // namespace

RecordStore::RecordStore(const Location &location, std::shared_ptr<const RecordCodecTable> codecs,
                         StoreFileOpener opener)
    : m_name(location.name.toLower()), m_folder(withoutTrailingSeparator(location.folder)),
      m_paths(StoreFilePaths::forStore(m_folder, m_name)), m_codecs(std::move(codecs)),
      m_opener(opener ? std::move(opener) : StoreFileOpener(&LocalStoreFile::open)),
      m_buffer(std::make_unique<ByteWriter>())
{
}

std::shared_ptr<RecordStore> RecordStore::open(const Location &location, std::shared_ptr<const RecordCodecTable> codecs,
                                               const StoreFileOpener &opener)
{
    if (location.folder.isEmpty())
        throw StateError(QStringLiteral("The store folder has not been set."));
    // Whatever was opened before a failure is released by the destructor.
    std::shared_ptr<RecordStore> store(new RecordStore(location, std::move(codecs), opener));
    store->openFiles();
    store->load();
    store->m_open = true;
    return store;
}

RecordStore::~RecordStore()
{
    releaseFiles();
}

void RecordStore::openFiles()
{
    errno = 0;
    if (!QDir().mkpath(m_folder))
        throw FileSystemError(QStringLiteral("Cannot create the store folder"), m_folder,
                              errno != 0 ? std::optional<int>(errno) : std::nullopt);
    // The lock comes first: the clean-up below must never touch files another process is using.
    m_lock = FileLock::acquire(m_paths.lock);
    recoverFromCompaction();
    m_file = m_opener(m_paths.data, StoreFile::Mode::readWrite);
}

void RecordStore::recoverFromCompaction()
{
    if (QFile::exists(m_paths.data)) {
        // A compaction that did not finish: the data file is still the whole truth.
        if (QFile::exists(m_paths.compaction) && !QFile::remove(m_paths.compaction))
            throw FileSystemError(QStringLiteral("Cannot remove an unfinished compaction file"), m_paths.compaction);
    } else if (QFile::exists(m_paths.compaction)) {
        // The old data file was already gone; the compaction file is complete.
        StoreCompaction::replaceFile(m_paths.compaction, m_paths.data);
    }
}

void RecordStore::load()
{
    FrameScanner scanner(*m_file);
    StringInterner interner;
    while (const auto frame = scanner.next()) {
        FrameCodec::Frame decoded = FrameCodec::read(*frame, *m_codecs, &interner);
        const auto length = static_cast<quint32>(frame->size());
        if (!decoded.value) {
            if (m_index.erase(decoded.key) > 0)
                ++m_deadEntries;
            continue;
        }
        Entry entry{std::move(*decoded.value), scanner.frameOffset(), length};
        // Keys made from creation times mostly arrive in order, so appending at the end is the common case.
        if (m_index.empty() || std::prev(m_index.end())->first < decoded.key) {
            m_index.emplace_hint(m_index.end(), std::move(decoded.key), std::move(entry));
            continue;
        }
        auto [at, inserted] = m_index.try_emplace(std::move(decoded.key), entry);
        if (!inserted) {
            at->second = std::move(entry);
            ++m_deadEntries;
        }
    }
    if (scanner.position() < scanner.fileSize())
        m_file->resize(scanner.position()); // a damaged tail: everything from the first bad frame goes
    m_writeOffset = scanner.position();
}

void RecordStore::ensureOpen() const
{
    if (!m_open)
        throw StateError(QStringLiteral("The store \"") + m_name + QStringLiteral("\" has already been closed."));
}

std::optional<RecordValue> RecordStore::get(const RecordKey &key) const
{
    ensureOpen();
    const auto found = m_index.find(key);
    if (found == m_index.end())
        return std::nullopt;
    return found->second.value;
}

bool RecordStore::containsKey(const RecordKey &key) const
{
    ensureOpen();
    return m_index.contains(key);
}

QList<RecordKey> RecordStore::keys() const
{
    ensureOpen();
    QList<RecordKey> keys;
    keys.reserve(static_cast<qsizetype>(m_index.size()));
    for (const auto &entry : m_index)
        keys.append(entry.first);
    return keys;
}

QList<RecordValue> RecordStore::values() const
{
    ensureOpen();
    QList<RecordValue> values;
    values.reserve(static_cast<qsizetype>(m_index.size()));
    for (const auto &entry : m_index)
        values.append(entry.second.value);
    return values;
}

qsizetype RecordStore::size() const
{
    ensureOpen();
    return static_cast<qsizetype>(m_index.size());
}

void RecordStore::put(const RecordKey &key, const RecordValue &value)
{
    ensureOpen();
    writeBatch({Operation{key, &value}});
}

void RecordStore::putAll(const Batch &entries)
{
    ensureOpen();
    std::vector<Operation> operations;
    operations.reserve(static_cast<size_t>(entries.size()));
    for (const auto &[key, value] : entries)
        operations.push_back({key, &value});
    writeBatch(operations);
}

void RecordStore::deleteKey(const RecordKey &key)
{
    deleteAll({key});
}

void RecordStore::deleteAll(const QList<RecordKey> &keys)
{
    ensureOpen();
    std::vector<Operation> operations;
    QSet<RecordKey> deleted;
    for (const RecordKey &key : keys) {
        if (m_index.contains(key) && !deleted.contains(key)) {
            deleted.insert(key);
            operations.push_back({key, nullptr});
        }
    }
    writeBatch(operations);
}

void RecordStore::writeBatch(const std::vector<Operation> &operations)
{
    if (operations.empty())
        return;
    if (m_tailDirty) {
        // A failed append could not be cut off: its frames must go before anything is appended
        // after them, or a later short frame could leave some of them readable behind it.
        m_file->resize(m_writeOffset);
        m_tailDirty = false;
    }

    // Encoding first: a key or value that cannot be written leaves the store untouched.
    m_buffer->clear();
    std::vector<quint32> lengths;
    lengths.reserve(operations.size());
    for (const Operation &operation : operations)
        lengths.push_back(FrameCodec::write(*m_buffer, operation.key, operation.value, *m_codecs));

    std::vector<Touched> touched;
    touched.reserve(operations.size());
    const int deadBefore = m_deadEntries;
    qint64 offset = m_writeOffset;
    for (size_t i = 0; i < operations.size(); ++i) {
        const Operation &operation = operations[i];
        const auto found = m_index.find(operation.key);
        touched.push_back({operation.key, found != m_index.end() ? std::optional<Entry>(found->second) : std::nullopt});
        if (operation.value == nullptr) {
            if (found != m_index.end()) {
                m_index.erase(found);
                ++m_deadEntries;
            }
        } else if (found != m_index.end()) {
            found->second = Entry{*operation.value, offset, lengths[i]};
            ++m_deadEntries;
        } else {
            m_index.emplace(operation.key, Entry{*operation.value, offset, lengths[i]});
        }
        offset += lengths[i];
    }

    try {
        appendBuffer(lengths.front(), operations.size());
    } catch (...) {
        rollBack(touched);
        m_deadEntries = deadBefore;
        m_buffer->clear();
        try {
            m_file->resize(m_writeOffset);
        } catch (const std::exception &) {
            m_tailDirty = true;
        }
        throw;
    }
    m_writeOffset = offset;
    m_buffer->clear();

    // Listeners hear of the batch once it is in the file, so a listener that writes in turn appends after it.
    for (const Operation &operation : operations) {
        if (!m_open)
            return;
        Q_EMIT changed(operation.key,
                       operation.value != nullptr ? std::optional<RecordValue>(*operation.value) : std::nullopt);
    }
    applyCompactionRule();
}

void RecordStore::appendBuffer(quint32 firstLength, size_t frameCount)
{
    if (frameCount == 1) {
        // A single frame cut short fails its length or checksum check and is dropped at the next open.
        m_file->write(m_writeOffset, m_buffer->data(), m_buffer->size());
        return;
    }
    // An append of many pages can be stopped part way by a kill, with whole frames of the batch
    // already in the file. So the first frame's length goes in last: until it is there, the batch
    // reads as a damaged tail from its first frame on and is cut off whole at the next open.
    m_buffer->patchUint32(0, 0);
    m_file->write(m_writeOffset, m_buffer->data(), m_buffer->size());
    m_buffer->patchUint32(0, firstLength);
    m_file->write(m_writeOffset, m_buffer->data(), sizeof(quint32));
}

void RecordStore::rollBack(const std::vector<Touched> &touched)
{
    for (auto it = touched.rbegin(); it != touched.rend(); ++it) {
        if (it->previous)
            m_index.insert_or_assign(it->key, *it->previous);
        else
            m_index.erase(it->key);
    }
}

void RecordStore::applyCompactionRule()
{
    if (!m_open || m_compactionScheduled || m_deadEntries <= compactionMinDeadEntries)
        return;
    const auto live = static_cast<double>(m_index.size());
    // With no live key left the ratio counts as infinite.
    if (live == 0 || m_deadEntries / live > compactionMinDeadRatio)
        compactNow();
}

void RecordStore::compact()
{
    ensureOpen();
    if (!m_compactionScheduled)
        compactNow();
}

void RecordStore::compactNow()
{
    // Stays set when the compaction fails, so a broken file is not compacted again until reopened.
    m_compactionScheduled = true;

    struct Live
    {
        qint64 offset;
        quint32 length;
        Entry *entry;
    };
    std::vector<Live> live;
    live.reserve(m_index.size());
    for (auto &[key, entry] : m_index)
        live.push_back({entry.offset, entry.length, &entry});
    const auto byOffset = [](const Live &a, const Live &b) { return a.offset < b.offset; };
    if (!std::is_sorted(live.begin(), live.end(), byOffset))
        std::sort(live.begin(), live.end(), byOffset);
    std::vector<StoreCompaction::Span> spans;
    spans.reserve(live.size());
    for (const Live &frame : live)
        spans.push_back({frame.offset, frame.length});

    {
        std::unique_ptr<StoreFile> target = m_opener(m_paths.compaction, StoreFile::Mode::truncate);
        try {
            StoreCompaction::copyFrames(*m_file, *target, spans);
        } catch (...) {
            target->close();
            throw;
        }
        target->close();
    }

    m_file->close();
    m_file.reset();
    try {
        StoreCompaction::replaceFile(m_paths.compaction, m_paths.data);
    } catch (...) {
        reopenDataFile();
        throw;
    }
    reopenDataFile();

    qint64 offset = 0;
    for (const Live &frame : live) {
        frame.entry->offset = offset;
        offset += frame.length;
    }
    m_compactionScheduled = false;
    m_deadEntries = 0;
    m_tailDirty = false;
}

void RecordStore::reopenDataFile()
{
    try {
        m_file = m_opener(m_paths.data, StoreFile::Mode::readWrite);
        m_writeOffset = m_file->size();
    } catch (...) {
        // Without its data file the store cannot go on; closing it releases the lock for a later start.
        close();
        throw;
    }
}

std::unique_ptr<StoreListenable> RecordStore::listenable(std::optional<QSet<RecordKey>> keys)
{
    ensureOpen();
    return std::make_unique<StoreListenable>(*this, std::move(keys));
}

void RecordStore::close()
{
    if (!m_open)
        return;
    m_open = false;
    Q_EMIT closed();
    releaseFiles();
}

void RecordStore::releaseFiles() noexcept
{
    if (m_file) {
        m_file->close();
        m_file.reset();
    }
    if (m_lock) {
        m_lock->releaseAndRemove();
        m_lock.reset();
    }
}

} // namespace quorvel
