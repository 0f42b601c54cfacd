/*
 * Builds the program's long-lived objects on stores that are already open and ties the update
 * service to them. Repositories come first, then the transfer services that use them, then the
 * shared screen state, and the update service last. Control comes back from that service through
 * two hooks: one closes the stores and flushes the log, the other posts a notification. Both hooks
 * hold a plain pointer to this object, which sets the order of construction and shutdown.
 */
#include "core/bootstrap/AppServices.h"

#include "core/common/Clock.h"
#include "core/features/home/HomeListState.h"
#include "core/features/images/data/ImageFilterCascade.h"
#include "core/features/images/data/ImagesFolder.h"
#include "core/features/images/data/StoreImageRepository.h"
#include "core/features/quickfind/GlobalShortcutState.h"
#include "core/features/labels/data/StoreLabelRepository.h"
#include "core/features/phrases/data/PhraseTagCascade.h"
#include "core/features/phrases/data/StorePhraseRepository.h"
#include "core/features/transfer/ExportImportService.h"
#include "core/features/transfer/ImageExportImportService.h"
#include "core/logging/AppLogger.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreRegistry.h"
#include "core/ui_state/ActiveOverlayId.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"

namespace quorvel {

AppServices::Environment AppServices::Environment::program()
{
    // The images folder is passed as a function rather than as a path.
    return {std::make_shared<SystemClock>(), &resolveImagesDir};
}

AppServices::AppServices(const OpenedStores &stores, StoreRegistry &registry, const UpdateServiceFactory &makeUpdates,
                         const Environment &environment)
    : m_registry(registry), m_settings(stores.settings)
{
    const std::shared_ptr<const Clock> &clock = environment.clock;
    // Without a labels store m_labels stays null, and the phrase and image repositories below
    // receive that null pointer. With one, the two cascades give the label repository its link to
    // the phrases and images stores.
    if (stores.labels) {
        m_labels = std::make_shared<StoreLabelRepository>(
            StoreLabelRepository::Stores{stores.labels, stores.imageFilters, stores.tags},
            StoreLabelRepository::Cascades{std::make_shared<PhraseTagCascade>(stores.phrases),
                                           std::make_shared<ImageFilterCascade>(stores.images)},
            clock);
    }
    m_phrases = std::make_shared<StorePhraseRepository>(stores.phrases, stores.tags, m_labels, clock);
    m_images = std::make_shared<StoreImageRepository>(stores.images, stores.imageFilters, m_labels,
                                                      StoreImageRepository::Environment{clock, environment.imagesDir, {}});
    m_phraseTransfer = std::make_shared<ExportImportService>(m_phrases, m_settings, clock);
    m_imageTransfer = std::make_shared<ImageExportImportService>(m_images, environment.imagesDir, clock);

    m_notifications = std::make_unique<SnackBarCenter>();
    m_searchText = std::make_unique<SearchTextBuffer>();
    m_dialogLock = std::make_unique<DialogOpenFlag>();
    m_activeOverlay = std::make_unique<ActiveOverlayId>();
    // The list starts from the current search text; the connection then brings it later changes.
    // The buffer must therefore exist first.
    m_listState = std::make_unique<HomeListState>(m_searchText->text());
    QObject::connect(m_searchText.get(), &SearchTextBuffer::textChanged, m_listState.get(),
                     &HomeListState::handleSearchChanged);
    m_quickFindShortcut = std::make_unique<GlobalShortcutState>();

    // Comes last because the hooks use m_notifications and the registry: a factory that called one
    // at once would still find them ready. The result may be null.
    m_updates = makeUpdates(updateHooks());
}

std::unique_ptr<UpdateService> AppServices::noUpdates(UpdateServiceHooks)
{
    return nullptr;
}

AppServices::~AppServices()
{
    // Another holder of the shared pointer can keep the service alive after m_updates is released.
    // It is therefore disposed of explicitly, while the members its hooks use still exist.
    if (m_updates) {
        m_updates->dispose();
    }
}

void AppServices::closeAllStores()
{
    m_registry.closeAll();
}

UpdateServiceHooks AppServices::updateHooks()
{
    UpdateServiceHooks hooks;
    // There is no co_await in the body, so the stores are closed and the log is flushed without
    // suspending in between. Flushing last also covers messages logged while the stores close.
    hooks.prepareForExit = [this]() -> QCoro::Task<void> {
        AppLogger::info(LogChannel::update, QStringLiteral("closing storage before update"));
        closeAllStores();
        AppLogger::flush();
        co_return;
    };
    hooks.onUpdateReady = [this](const UpdateInfo &info) { announceUpdate(info); };
    return hooks;
}

void AppServices::announceUpdate(const UpdateInfo &info)
{
    // A blank version is ignored. For " 2.1.0 " the text says v2.1.0 and the second argument is
    // "update:2.1.0".
    const QString version = info.latestVersion.trimmed();
    if (version.isEmpty()) {
        return;
    }
    AppLogger::info(LogChannel::update, QStringLiteral("update ready: v") + version);
    m_notifications->showPersistent(QStringLiteral("Обновление v") + version +
                                        QStringLiteral(" скачано. Нажмите значок обновления в шапке, чтобы "
                                                       "установить."),
                                    QStringLiteral("update:") + version);
}

} // namespace quorvel
