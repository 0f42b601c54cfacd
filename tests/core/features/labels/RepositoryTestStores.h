#pragma once

#include "core/bootstrap/StorageBootstrap.h"
#include "core/common/Errors.h"
#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/images/data/ImageFilterCascade.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/labels/data/StoreLabelRepository.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/PhraseTagCascade.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/storage/LocalStoreFile.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreNames.h"
#include "core/storage/StoreRegistry.h"
#include "support/FixedClock.h"

#include <QFileInfo>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTemporaryDir>

#include <memory>

namespace quorvel::test {

// Which writes of the stores fail: every write to the stores on a list, and the batches from a
// chosen one on, counted over all stores.
class WriteFailures
{
public:
    void failStore(const QString &storeName) { m_stores.insert(storeName.toLower()); }
    // The `number`-th batch written from now on fails (1 is the next one); with `andLater`, every
    // write after it fails too.
    void failBatch(int number, bool andLater)
    {
        m_batchesLeft = number;
        m_andLater = andLater;
        m_failingAll = false;
    }
    void clear()
    {
        m_stores.clear();
        m_batchesLeft = 0;
        m_failingAll = false;
    }

    // Called for every write. A write of four bytes only puts in the first length of the batch
    // written just before it (see RecordStore), so it does not start a batch of its own.
    [[nodiscard]] bool fails(const QString &storeName, qint64 size)
    {
        if (m_failingAll || m_stores.contains(storeName))
            return true;
        if (m_batchesLeft == 0 || size <= qint64{sizeof(quint32)})
            return false;
        if (--m_batchesLeft > 0)
            return false;
        m_failingAll = m_andLater;
        return true;
    }

private:
    QSet<QString> m_stores;
    int m_batchesLeft = 0;
    bool m_andLater = false;
    bool m_failingAll = false;
};

// A store file whose writes fail when the shared WriteFailures says so.
class SwitchableStoreFile final : public StoreFile
{
public:
    SwitchableStoreFile(std::unique_ptr<StoreFile> inner, std::shared_ptr<WriteFailures> failures)
        : m_inner(std::move(inner)), m_failures(std::move(failures))
    {
    }

    [[nodiscard]] QString path() const override { return m_inner->path(); }
    [[nodiscard]] qint64 size() const override { return m_inner->size(); }
    [[nodiscard]] qint64 read(qint64 offset, char *data, qint64 maxSize) override
    {
        return m_inner->read(offset, data, maxSize);
    }
    void write(qint64 offset, const char *data, qint64 size) override
    {
        if (m_failures->fails(QFileInfo(path()).completeBaseName(), size))
            throw FileSystemError(QStringLiteral("Disk full"), path(), 28);
        m_inner->write(offset, data, size);
    }
    void resize(qint64 size) override { m_inner->resize(size); }
    void close() override { m_inner->close(); }

private:
    std::unique_ptr<StoreFile> m_inner;
    std::shared_ptr<WriteFailures> m_failures;
};

// The program's stores in a private folder, with the five record codecs, a stopped clock and
// switches that make the writes of chosen stores, or a chosen batch, fail.
class RepositoryTestStores
{
public:
    RepositoryTestStores()
        : clock(std::make_shared<FixedClock>()),
          m_failures(std::make_shared<WriteFailures>()),
          m_registry(opener(m_failures))
    {
        m_registry.init(m_root.filePath(QStringLiteral("db")));
        m_registry.registerCodec(std::make_shared<PhraseAdapter>());
        m_registry.registerCodec(std::make_shared<TagAdapter>(clock));
        m_registry.registerCodec(std::make_shared<ImageCardAdapter>(clock));
        m_registry.registerCodec(std::make_shared<ImageFilterAdapter>(clock));
        m_registry.registerCodec(std::make_shared<LabelAdapter>(clock));
    }

    [[nodiscard]] std::shared_ptr<RecordStore> open(const QString &name) { return m_registry.open(name); }
    [[nodiscard]] std::shared_ptr<RecordStore> phrases() { return open(stores::phrasesBox()); }
    [[nodiscard]] std::shared_ptr<RecordStore> tags() { return open(stores::tagsBox()); }
    [[nodiscard]] std::shared_ptr<RecordStore> images() { return open(stores::imagesBox()); }
    [[nodiscard]] std::shared_ptr<RecordStore> imageFilters() { return open(stores::imageFiltersBox()); }
    [[nodiscard]] std::shared_ptr<RecordStore> labels() { return open(stores::labelsBox()); }
    [[nodiscard]] std::shared_ptr<RecordStore> migrationMeta() { return open(stores::migrationMetaBox()); }

    [[nodiscard]] std::shared_ptr<StoreLabelRepository> labelRepository()
    {
        return std::make_shared<StoreLabelRepository>(
            StoreLabelRepository::Stores{labels(), imageFilters(), tags()},
            StoreLabelRepository::Cascades{std::make_shared<PhraseTagCascade>(phrases()),
                                           std::make_shared<ImageFilterCascade>(images())},
            clock);
    }

    // Every store the program runs on, as start-up hands them on.
    [[nodiscard]] OpenedStores opened()
    {
        return {phrases(), tags(), images(), imageFilters(), labels(), open(stores::settingsBox())};
    }
    [[nodiscard]] StoreRegistry &registry() { return m_registry; }

    // From now on every write to that store fails (the name as given to open()).
    void failWrites(const QString &storeName) { m_failures->failStore(storeName); }
    // The `number`-th batch (put, putAll, delete, deleteAll) written from now on to any store fails,
    // 1 being the next; the others go through. With `andLater` every write after it fails too.
    void failBatch(int number, bool andLater = false) { m_failures->failBatch(number, andLater); }
    void allowWrites() { m_failures->clear(); }

    // Closes every store; open() afterwards reads them back from their files.
    void reopen() { m_registry.closeAll(); }

    [[nodiscard]] QString path(const QString &relative) const { return m_root.filePath(relative); }

    std::shared_ptr<FixedClock> clock;

    // Opens store files whose writes fail when `failures` says so.
    static StoreFileOpener opener(std::shared_ptr<WriteFailures> failures)
    {
        return [failures](const QString &path, StoreFile::Mode mode) -> std::unique_ptr<StoreFile> {
            return std::make_unique<SwitchableStoreFile>(LocalStoreFile::open(path, mode), failures);
        };
    }

private:
    QTemporaryDir m_root;
    std::shared_ptr<WriteFailures> m_failures;
    StoreRegistry m_registry;
};

// The ids of records, in list order.
template <typename T> [[nodiscard]] QStringList idsOf(const QList<T> &records)
{
    QStringList ids;
    for (const T &each : records)
        ids.append(each.id());
    return ids;
}

// The column "legacy" for tests that run in both modes of a repository.
inline void addModeRows()
{
    QTest::addColumn<bool>("legacy");
    QTest::newRow("labels") << false;
    QTest::newRow("legacy") << true;
}

} // namespace quorvel::test
