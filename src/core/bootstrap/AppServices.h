#pragma once

#include "core/bootstrap/StorageBootstrap.h"
#include "core/services/update/UpdateService.h"

#include <functional>
#include <memory>

namespace quorvel {

class ActiveOverlayId;
class Clock;
class DialogOpenFlag;
class ExportImportService;
class GlobalShortcutState;
class HomeListState;
class ImageExportImportService;
class ImageRepository;
class LabelRepository;
class PhraseRepository;
class RecordStore;
class SearchTextBuffer;
class SnackBarCenter;
class StoreRegistry;
struct UpdateInfo;

// Everything the running program is made of that draws nothing: the repositories over the open stores, the
// transfer and update services, the notification queue and the state the screens share (search text, dialog lock,
// the one open usage overlay, the main list). Built once when the stores are open, on the thread that runs the
// program, and handed down by reference; it outlives every window and dialog that uses it.
class AppServices final
{
public:
    using UpdateServiceFactory = std::function<std::unique_ptr<UpdateService>(UpdateServiceHooks hooks)>;

    // What the repositories and transfers read from outside: the time and the folder of the image files.
    struct Environment
    {
        std::shared_ptr<const Clock> clock;
        std::function<QString()> imagesDir;

        // The system clock and the program's images folder.
        [[nodiscard]] static Environment program();
    };

    // `registry` holds the stores and closes them before an installer starts. The update service is made by
    // `makeUpdates` (the program's own: createProgramUpdateService) from hooks that close the stores and announce a
    // downloaded update.
    AppServices(const OpenedStores &stores, StoreRegistry &registry, const UpdateServiceFactory &makeUpdates,
                const Environment &environment = Environment::program());

    // The factory for what shows no window and never looks for updates (tools, benchmarks, tests of one screen):
    // updates() is then null.
    [[nodiscard]] static std::unique_ptr<UpdateService> noUpdates(UpdateServiceHooks hooks);
    ~AppServices();

    AppServices(const AppServices &) = delete;
    AppServices &operator=(const AppServices &) = delete;

    [[nodiscard]] const std::shared_ptr<RecordStore> &settings() const { return m_settings; }
    [[nodiscard]] const std::shared_ptr<PhraseRepository> &phrases() const { return m_phrases; }
    [[nodiscard]] const std::shared_ptr<ImageRepository> &images() const { return m_images; }
    // Null in legacy mode, when the labels store could not be opened.
    [[nodiscard]] const std::shared_ptr<LabelRepository> &labels() const { return m_labels; }
    // Phrases as JSON or CSV and the backup.
    [[nodiscard]] const std::shared_ptr<ExportImportService> &phraseTransfer() const { return m_phraseTransfer; }
    // Images as a ZIP archive.
    [[nodiscard]] const std::shared_ptr<ImageExportImportService> &imageTransfer() const { return m_imageTransfer; }
    // Shared with a running start of the service, which may end a moment after the window. Null with noUpdates.
    [[nodiscard]] const std::shared_ptr<UpdateService> &updates() const { return m_updates; }

    [[nodiscard]] SnackBarCenter &notifications() const { return *m_notifications; }
    [[nodiscard]] SearchTextBuffer &searchText() const { return *m_searchText; }
    // At most one dialog of the program is open at a time.
    [[nodiscard]] DialogOpenFlag &dialogLock() const { return *m_dialogLock; }
    // The phrase card that shows the usage overlay, one for the whole program.
    [[nodiscard]] ActiveOverlayId &activeOverlay() const { return *m_activeOverlay; }
    // The main screen's lists, selection and paging; the home actions clear its selection after a use.
    [[nodiscard]] HomeListState &listState() const { return *m_listState; }
    // What became of the global shortcut of quick find; the settings explain it.
    [[nodiscard]] GlobalShortcutState &quickFindShortcut() const { return *m_quickFindShortcut; }

    // Closes every record store; run before an update installer starts.
    void closeAllStores();

private:
    [[nodiscard]] UpdateServiceHooks updateHooks();
    void announceUpdate(const UpdateInfo &info);

    StoreRegistry &m_registry;
    std::shared_ptr<RecordStore> m_settings;
    std::shared_ptr<LabelRepository> m_labels;
    std::shared_ptr<PhraseRepository> m_phrases;
    std::shared_ptr<ImageRepository> m_images;
    std::shared_ptr<ExportImportService> m_phraseTransfer;
    std::shared_ptr<ImageExportImportService> m_imageTransfer;
    std::unique_ptr<SnackBarCenter> m_notifications;
    std::unique_ptr<SearchTextBuffer> m_searchText;
    std::unique_ptr<DialogOpenFlag> m_dialogLock;
    std::unique_ptr<ActiveOverlayId> m_activeOverlay;
    std::unique_ptr<HomeListState> m_listState;
    std::unique_ptr<GlobalShortcutState> m_quickFindShortcut;
    // Last, so that it goes first: its hooks reach the members above.
    std::shared_ptr<UpdateService> m_updates;
};

} // namespace quorvel
