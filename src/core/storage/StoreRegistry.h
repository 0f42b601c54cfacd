#pragma once

#include "core/storage/RecordCodec.h"
#include "core/storage/StoreFile.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <memory>

namespace quorvel {

class RecordCodecTable;
class RecordStore;

// The stores of the process: the store folder, the record codecs and the open stores by
// lower-cased name. A name is opened at most once; opening it again returns the same store.
class StoreRegistry final : public QObject
{
    Q_OBJECT

public:
    // `opener` is the file seam; by default files are local files.
    explicit StoreRegistry(StoreFileOpener opener = {}, QObject *parent = nullptr);
    ~StoreRegistry() override;

    // Sets the store folder; the folder is created when the first store is opened.
    void init(const QString &folder);
    [[nodiscard]] const QString &folder() const noexcept { return m_folder; }

    // Throws ArgumentError for an id outside 0..223 or an id registered twice.
    void registerCodec(std::shared_ptr<const RecordCodec> codec);
    [[nodiscard]] bool isCodecRegistered(int id) const noexcept;

    // Opens the store or returns the open one. Throws StateError before init() and whatever opening
    // the files raises (FileSystemError, also for a lock held by another process; FormatError).
    [[nodiscard]] std::shared_ptr<RecordStore> open(const QString &name);
    // The open store of that name, or null.
    [[nodiscard]] std::shared_ptr<RecordStore> find(const QString &name) const;
    void closeAll();

private:
    StoreFileOpener m_opener;
    QString m_folder;
    std::shared_ptr<RecordCodecTable> m_codecs;
    QHash<QString, std::shared_ptr<RecordStore>> m_stores;
};

} // namespace quorvel
