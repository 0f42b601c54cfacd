#pragma once

#include "core/settings/ThemeMode.h"
#include "core/theme/ColorScheme.h"

#include <QWidget>
#include <memory>

namespace quorvel {
class AppServices;
class RecordStore;
class StoreListenable;
} // namespace quorvel

namespace quorvel::ui {

class HomeActions;
class HomeScreen;
class ImagePreviewCache;
class OverlaySnackPresenter;
class ShellDialogs;
class ThemeController;
class WindowsTitleBar;

// The root of the running application: applies the theme of the settings and follows it, shows the notices of the
// services, and lays the main screen under the program's own title bar; the screen's requests go to the home actions.
// The update service starts once the first frame has been drawn.
class QuorvelApp final : public QWidget
{
    Q_OBJECT

public:
    // `services` outlives the root.
    explicit QuorvelApp(AppServices &services, QWidget *parent = nullptr);
    ~QuorvelApp() override;

    [[nodiscard]] AppServices &services() const { return m_services; }
    [[nodiscard]] HomeScreen *home() const { return m_home; }
    [[nodiscard]] HomeActions *homeActions() const { return m_homeActions; }
    // The area under the title bar where the main screen, its dialogs and the notices live.
    [[nodiscard]] QWidget *pageHost() const { return m_pageHost; }
    [[nodiscard]] WindowsTitleBar *titleBar() const { return m_titleBar; }
    [[nodiscard]] ImagePreviewCache &previewCache() const { return *m_previewCache; }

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
    void startUpdateService();

    AppServices &m_services;
    // The title bar's dialogs; reached only while a button opens one.
    std::unique_ptr<ShellDialogs> m_shellDialogs;
    ThemeMode m_themeMode;
    Argb m_accentColor;
    ThemeController *m_theme;
    StoreListenable *m_settingsListenable;
    OverlaySnackPresenter *m_snackPresenter;
    ImagePreviewCache *m_previewCache;
    WindowsTitleBar *m_titleBar = nullptr;
    QWidget *m_pageHost = nullptr;
    HomeScreen *m_home = nullptr;
    HomeActions *m_homeActions = nullptr;
    bool m_firstFrameSeen = false;
    bool m_updateStarted = false;
    bool m_initialFocusSet = false;
};

} // namespace quorvel::ui
