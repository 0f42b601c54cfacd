/*
 * Opens the record stores through the registry and builds the repositories and transfer services
 * on top of them. run() first gives the registry its folder and codecs, then opens the stores,
 * then constructs the objects from the bottom up, each taking the ones made before it. The labels
 * store is optional: when it or its migration fails, a null label repository is passed on. A
 * failure to open one of the other stores leaves run() as an exception.
 */
#include "app/StorageBootstrap.h"

#include "core/common/Errors.h"
#include "core/features/images/data/ImageCardAdapter.h"
#include "core/features/images/data/ImageFilterAdapter.h"
#include "core/features/images/data/ImagesFolder.h"
#include "core/features/images/data/StoreImageRepository.h"
#include "core/features/labels/data/LabelAdapter.h"
#include "core/features/labels/data/LegacyLabelMigration.h"
#include "core/features/labels/data/StoreLabelRepository.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/features/phrases/data/PhraseAdapter.h"
#include "core/features/phrases/data/TagAdapter.h"
#include "core/features/transfer/ExportImportService.h"
#include "core/features/transfer/ImageExportImportService.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreNames.h"
#include "core/storage/StoreRegistry.h"

#include <QDir>
#include <QStandardPaths>

namespace quorvel {

// With an override of /tmp/q the folder is /tmp/q/db; cleanPath() also removes a doubled separator
// when the override already ends in one.
QString StorageBootstrap::resolveStoreFolder()
{
    if (const auto override = AppLogger::dataDirOverride())
        return QDir::cleanPath(*override + QDir::separator() + QStringLiteral("db"));
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void StorageBootstrap::registerCodecs()
{
    // A codec whose id the registry already knows is skipped, so a registry that was set up before
    // can be passed in again without registering twice.
    const auto registerOnce = [this](std::shared_ptr<const RecordCodec> codec) {
        if (!m_registry.isCodecRegistered(codec->id()))
            m_registry.registerCodec(std::move(codec));
    };
    registerOnce(std::make_shared<PhraseAdapter>());
    registerOnce(std::make_shared<TagAdapter>());
    registerOnce(std::make_shared<ImageCardAdapter>());
    registerOnce(std::make_shared<ImageFilterAdapter>());
    registerOnce(std::make_shared<LabelAdapter>());
}

AppDependencies StorageBootstrap::run()
{
    AppLogger::info(LogChannel::storage, QStringLiteral("initialize record store"));
    // The folder and the codecs are set before the first open(), which relies on the registry
    // being ready.
    m_registry.init(resolveStoreFolder());
    registerCodecs();

    AppLogger::info(LogChannel::storage, QStringLiteral("open record stores"));
    const auto phrasesBox = m_registry.open(stores::phrasesBox());
    const auto tagsBox = m_registry.open(stores::tagsBox());
    const auto imagesBox = m_registry.open(stores::imagesBox());
    const auto imageFiltersBox = m_registry.open(stores::imageFiltersBox());

    // Without the labels store the program still works: tags and image tags are then read from and
    // written to their old stores.
    std::shared_ptr<RecordStore> labelsBox;
    // The migration needs the image filters and tags stores, so those are opened before this
    // block. Opening either store here or running the migration may throw; all three end in the
    // same fallback.
    try {
        const auto migrationMetaBox = m_registry.open(stores::migrationMetaBox());
        labelsBox = m_registry.open(stores::labelsBox());
        migrateLegacyLabelsIfNeeded(*imageFiltersBox, *labelsBox, *migrationMetaBox, *tagsBox);
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::storage, QStringLiteral("labels box unavailable; fallback to legacy read mode"),
                        error);
        // The labels store may have opened before the migration threw. Dropping it makes a null
        // pointer the one sign of legacy mode, so that a partly migrated store is not used.
        labelsBox.reset();
    }

    AppDependencies dependencies;
    // Outside the try block: without settings there is no fallback, and the exception reaches the
    // caller.
    dependencies.settingsBox = m_registry.open(stores::settingsBox());

    const auto clock = std::make_shared<SystemClock>();
    if (labelsBox) {
        dependencies.labelRepository = std::make_shared<StoreLabelRepository>(
            StoreLabelRepository::Stores{imagesBox, labelsBox, imageFiltersBox, tagsBox, phrasesBox}, clock);
    }
    // Built after the label repository because it receives that pointer, which is null in legacy
    // mode. The image repository below gets the same one.
    dependencies.phraseRepository =
        std::make_shared<StorePhraseRepository>(phrasesBox, tagsBox, dependencies.labelRepository, clock);
    dependencies.imageRepository = std::make_shared<StoreImageRepository>(
        imagesBox, imageFiltersBox, dependencies.labelRepository,
        StoreImageRepository::Environment{clock, &resolveImagesDir, {}});
    dependencies.exportImportService =
        std::make_shared<ExportImportService>(dependencies.phraseRepository, dependencies.settingsBox, clock);
    dependencies.imageExportImportService =
        std::make_shared<ImageExportImportService>(dependencies.imageRepository, &resolveImagesDir, clock);
    return dependencies;
}

} // namespace quorvel
