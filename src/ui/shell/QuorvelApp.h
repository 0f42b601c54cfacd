#pragma once

#include "core/settings/ThemeMode.h"
#include "core/theme/ColorScheme.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

namespace quorvel {
class ActiveOverlayId;
class DialogOpenFlag;
class ExportImportService;
class ImageExportImportService;
class ImageRepository;
class PhraseRepository;
class RecordStore;
class SearchTextBuffer;
class StoreListenable;
class UpdateService;
struct UpdateInfo;
struct UpdateServiceHooks;
} // namespace quorvel

namespace quorvel::ui {

class HomeActions;
class HomeScreen;
class ImagePreviewCache;
class OverlaySnackPresenter;
class ThemeController;
class WindowsTitleBar;

// What the root component is built from. Everything here is created once at start-up and
// outlives the root.
struct QuorvelAppInputs
{
    std::shared_ptr<PhraseRepository> phraseRepository;
    std::shared_ptr<ImageRepository> imageRepository;
    std::shared_ptr<RecordStore> settingsBox;
    // The transfers of the settings dialog: phrases as JSON or CSV and the backup, images as ZIP.
    std::shared_ptr<ExportImportService> exportImportService;
    std::shared_ptr<ImageExportImportService> imageExportImportService;
    // Closes every record store; run before an update installer starts.
    std::function<void()> closeAllStores;
    // Builds the update service from the root's hooks; unset: the program's own service.
    std::function<std::unique_ptr<UpdateService>(UpdateServiceHooks hooks)> makeUpdateService;
};

// The root of the running application: applies the theme of the settings and follows it, owns the
// search text, the dialog-open flag and the update service, binds the notification layer, and lays
// the main screen under the program's own title bar. The update service starts once the first
// frame has been drawn.
class QuorvelApp final : public QWidget
{
    Q_OBJECT

public:
    explicit QuorvelApp(QuorvelAppInputs inputs, QWidget *parent = nullptr);
    ~QuorvelApp() override;

    // Puts the main screen under the title bar; the root owns it from then on.
    void setHomeScreen(QWidget *screen);
    [[nodiscard]] QWidget *homeScreen() const { return m_homeScreen; }
    // The program's own main screen; null once another screen has been put in its place.
    [[nodiscard]] HomeScreen *home() const { return m_home; }
    [[nodiscard]] HomeActions *homeActions() const { return m_homeActions; }
    // The area under the title bar where the main screen, its dialogs and the notices live.
    [[nodiscard]] QWidget *pageHost() const { return m_pageHost; }

    [[nodiscard]] WindowsTitleBar *titleBar() const { return m_titleBar; }
    [[nodiscard]] SearchTextBuffer &searchText() const { return *m_searchText; }
    [[nodiscard]] DialogOpenFlag &dialogOpen() const { return *m_dialogOpen; }
    [[nodiscard]] UpdateService &updateService() const { return *m_updateService; }
    [[nodiscard]] ThemeMode themeMode() const { return m_themeMode; }
    [[nodiscard]] Argb accentColor() const { return m_accentColor; }
    [[nodiscard]] bool isUpdateServiceStarted() const { return m_updateStarted; }

    [[nodiscard]] static ThemeMode readThemeMode(const RecordStore &settings);
    [[nodiscard]] static Argb readAccentColor(const RecordStore &settings);

Q_SIGNALS:
    // The theme was rebuilt after a change of the theme mode or the accent colour.
    void themeRebuilt();
    void firstFramePainted();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void handleSettingsChanged();
    // Hands the main screen its actions and the image services.
    void connectHomeScreen();
    void startUpdateService();
    [[nodiscard]] QCoro::Task<void> prepareForExit();
    [[nodiscard]] static QCoro::Task<void> prepareForExitOf(QPointer<QuorvelApp> app);
    void showUpdateReadySnack(const UpdateInfo &info);

    QuorvelAppInputs m_inputs;
    ThemeMode m_themeMode;
    Argb m_accentColor;
    ThemeController *m_theme;
    StoreListenable *m_settingsListenable;
    SearchTextBuffer *m_searchText;
    DialogOpenFlag *m_dialogOpen;
    // The phrase card that shows the usage overlay, one for the whole program.
    ActiveOverlayId *m_activeOverlay;
    OverlaySnackPresenter *m_snackPresenter;
    // Shared with the running start-up of the service, which may outlive the root by a moment.
    std::shared_ptr<UpdateService> m_updateService;
    WindowsTitleBar *m_titleBar = nullptr;
    QWidget *m_pageHost = nullptr;
    QWidget *m_homeScreen = nullptr;
    HomeScreen *m_home = nullptr;
    HomeActions *m_homeActions = nullptr;
    ImagePreviewCache *m_previewCache = nullptr;
    bool m_firstFrameSeen = false;
    bool m_updateStarted = false;
    bool m_initialFocusSet = false;
};

} // namespace quorvel::ui
