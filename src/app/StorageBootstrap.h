#pragma once

#include "app/AppDependencies.h"

#include <QString>

namespace quorvel {

class StoreRegistry;

// Chooses the store folder, registers the record codecs, opens the stores in their fixed order and
// builds what the root component needs. Throws whatever opening a store throws; the caller closes
// what was opened.
class StorageBootstrap
{
public:
    explicit StorageBootstrap(StoreRegistry &registry) : m_registry(registry) {}

    [[nodiscard]] AppDependencies run();

    // FERL_DATA_DIR + "db" when the override is set, else the user's documents folder.
    [[nodiscard]] static QString resolveStoreFolder();

private:
    void registerCodecs();

    StoreRegistry &m_registry;
};

} // namespace quorvel
