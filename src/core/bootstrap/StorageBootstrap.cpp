/*
 * Opens the record stores in a fixed order and hands each one to the thread that will use it.
 * openStores() sets up the registry's folder and codecs, then passes every store through
 * openOwned(), so opening and handing over stay one step. The labels store may be missing from the
 * result; a failure with another data store or the settings ends the call with an exception.
 */
#include "core/bootstrap/StorageBootstrap.h"

#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/logging/AppLogger.h"
#include "core/migration/LegacyLabelMigration.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreNames.h"
#include "core/storage/StoreRegistry.h"

#include <QDir>
#include <QStandardPaths>
#include <QThread>

namespace quorvel {

QString StorageBootstrap::resolveStoreFolder()
{
    // An override of /tmp/q gives /tmp/q/db.
    if (const auto override = AppLogger::dataDirOverride())
        return QDir::cleanPath(*override + QDir::separator() + QStringLiteral("db"));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void StorageBootstrap::registerCodecs()
{
    const auto registerOnce = [this](std::shared_ptr<const RecordCodec> codec) {
        // Skipping known ids lets a registry that already has its codecs be used again.
        if (!m_registry.isCodecRegistered(codec->id()))
            m_registry.registerCodec(std::move(codec));
    };
    registerOnce(std::make_shared<PhraseAdapter>());
    registerOnce(std::make_shared<TagAdapter>());
    registerOnce(std::make_shared<ImageCardAdapter>());
    registerOnce(std::make_shared<ImageFilterAdapter>());
    registerOnce(std::make_shared<LabelAdapter>());
}

// For a caller that uses the stores on its own thread.
OpenedStores StorageBootstrap::openStores()
{
    return openStores(QThread::currentThread());
}

// Qt lets an object be moved only from the thread it currently belongs to, so this must run on the
// thread where the registry creates the store, not on the owner's.
std::shared_ptr<RecordStore> StorageBootstrap::openOwned(const QString &name, QThread *owner)
{
    std::shared_ptr<RecordStore> store = m_registry.open(name);
    // Handed over at once, so that a store left behind by a later failure is closed on the right thread too.
    store->moveToThread(owner);
    return store;
}

OpenedStores StorageBootstrap::openStores(QThread *owner)
{
    AppLogger::info(LogChannel::storage, QStringLiteral("initialize record store"));
    m_registry.init(resolveStoreFolder());
    registerCodecs();

    AppLogger::info(LogChannel::storage, QStringLiteral("open record stores"));
    OpenedStores opened;
    opened.phrases = openOwned(stores::phrasesBox(), owner);
    opened.tags = openOwned(stores::tagsBox(), owner);
    opened.images = openOwned(stores::imagesBox(), owner);
    opened.imageFilters = openOwned(stores::imageFiltersBox(), owner);

    // Without the labels store the program still works: tags and image tags are then read from and
    // written to their old stores.
    try {
        // Only needed for the migration, so it is not part of the result. The migration runs on
        // the calling thread although the stores already belong to the owner, which must leave
        // them alone until this function returns.
        const auto migrationMetaBox = openOwned(stores::migrationMetaBox(), owner);
        opened.labels = openOwned(stores::labelsBox(), owner);
        migrateLegacyLabelsIfNeeded(*opened.imageFilters, *opened.labels, *migrationMetaBox, *opened.tags);
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::storage, QStringLiteral("labels box unavailable; fallback to legacy read mode"),
                        error);
        // Also reached when the store opened but the migration threw; clearing the pointer tells
        // users of the result to work in legacy mode.
        opened.labels.reset();
    }
    // Not covered by the fallback above: a failure here goes to the caller, with the earlier
    // stores still open in the registry.
    opened.settings = openOwned(stores::settingsBox(), owner);
    return opened;
}

} // namespace quorvel
