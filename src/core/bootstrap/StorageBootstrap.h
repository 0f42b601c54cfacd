#pragma once

#include <QString>

#include <memory>

class QThread;

namespace quorvel {

class RecordStore;
class StoreRegistry;

// The stores the program runs on, open. `labels` is null in legacy mode, when the labels store could not be opened.
struct OpenedStores
{
    std::shared_ptr<RecordStore> phrases;
    std::shared_ptr<RecordStore> tags;
    std::shared_ptr<RecordStore> images;
    std::shared_ptr<RecordStore> imageFilters;
    std::shared_ptr<RecordStore> labels;
    std::shared_ptr<RecordStore> settings;
};

// Chooses the store folder, registers the record codecs and opens the stores in their fixed order. Throws whatever
// opening a store throws; the caller closes what was opened.
class StorageBootstrap
{
public:
    explicit StorageBootstrap(StoreRegistry &registry) : m_registry(registry) {}

    // Registers the codecs, opens the stores and runs the labels migration. Touches nothing but the registry and
    // the files, so it may run on a worker while the window is built; every store it opens is handed to `owner`,
    // the thread that will use it.
    [[nodiscard]] OpenedStores openStores(QThread *owner);
    // The same, for the calling thread.
    [[nodiscard]] OpenedStores openStores();

    // FERL_DATA_DIR + "db" when the override is set, else the user's documents folder.
    [[nodiscard]] static QString resolveStoreFolder();

private:
    void registerCodecs();
    std::shared_ptr<RecordStore> openOwned(const QString &name, QThread *owner);

    StoreRegistry &m_registry;
};

} // namespace quorvel
