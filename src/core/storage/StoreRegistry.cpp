/*
 * Keeps one shared RecordStore per lower-cased name and hands it to every caller of open(). The
 * folder must be set through init() first, and all stores share one codec table. An entry leaves
 * the map when its store emits closed, or when closeAll() clears it.
 */
#include "core/storage/StoreRegistry.h"

#include "core/common/Errors.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/RecordStore.h"

namespace quorvel {

StoreRegistry::StoreRegistry(StoreFileOpener opener, QObject *parent)
    : QObject(parent), m_opener(std::move(opener)), m_codecs(std::make_shared<RecordCodecTable>())
{
}

StoreRegistry::~StoreRegistry() = default;

void StoreRegistry::init(const QString &folder)
{
    m_folder = folder;
}

void StoreRegistry::registerCodec(std::shared_ptr<const RecordCodec> codec)
{
    m_codecs->add(std::move(codec));
}

bool StoreRegistry::isCodecRegistered(int id) const noexcept
{
    return m_codecs->contains(id);
}

std::shared_ptr<RecordStore> StoreRegistry::open(const QString &name)
{
    if (m_folder.isEmpty())
        throw StateError(QStringLiteral("The store folder has not been set."));
    if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\'))
        throw ArgumentError(QStringLiteral("Invalid store name: ") + name);
    const QString key = name.toLower();
    if (auto open = m_stores.value(key))
        return open;

    std::shared_ptr<RecordStore> store = RecordStore::open({m_folder, key}, m_codecs, m_opener);
    // Inserted only after opening succeeded, so a throw leaves no entry behind and the name can be
    // tried again.
    m_stores.insert(key, store);
    const RecordStore *raw = store.get();
    // The raw pointer is only compared: a late signal from an old store must not remove a newer
    // one under the same name.
    connect(store.get(), &RecordStore::closed, this, [this, key, raw] {
        const auto found = m_stores.constFind(key);
        if (found != m_stores.constEnd() && found->get() == raw)
            m_stores.erase(found);
    });
    return store;
}

std::shared_ptr<RecordStore> StoreRegistry::find(const QString &name) const
{
    return m_stores.value(name.toLower());
}

void StoreRegistry::closeAll()
{
    // Iterates over a copy, because a closed signal during close() erases from m_stores.
    const auto stores = m_stores.values();
    for (const auto &store : stores)
        store->close();
    m_stores.clear();
}

} // namespace quorvel
