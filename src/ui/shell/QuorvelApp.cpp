#include "ui/shell/QuorvelApp.h"

#include "core/bootstrap/AppServices.h"
#include "core/common/GuardedTask.h"
#include "core/logging/AppLogger.h"
#include "core/services/update/UpdateService.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/home/HomeActions.h"
#include "ui/features/home/HomeConnections.h"
#include "ui/features/home/HomeDialogs.h"
#include "ui/features/home/HomeKeyboard.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/notifications/OverlaySnackPresenter.h"
#include "ui/shell/ShellDialogs.h"
#include "ui/theme/ThemeController.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/TitleBarCenterControls.h"
#include "ui/titlebar/TitleBarSearchField.h"
#include "ui/titlebar/WindowsTitleBar.h"

#include <QEvent>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvel::ui {

QuorvelApp::QuorvelApp(AppServices &services, QWidget *parent)
    : QWidget(parent), m_services(services), m_shellDialogs(std::make_unique<ShellDialogs>(services))
{
    setObjectName(QStringLiteral("quorvelAppRoot"));
    RecordStore &settings = *m_services.settings();

    m_themeMode = readThemeMode(settings);
    m_accentColor = readAccentColor(settings);
    m_theme = new ThemeController(this);
    m_theme->apply(m_themeMode, m_accentColor);

    m_settingsListenable = new StoreListenable(settings, std::nullopt, this);
    connect(m_settingsListenable, &StoreListenable::changed, this, &QuorvelApp::handleSettingsChanged);

    m_pageHost = new QWidget(this);
    m_pageHost->setObjectName(QStringLiteral("quorvelPageHost"));
    m_pageHost->setAutoFillBackground(true);
    // The page holds the keyboard focus at start (see showEvent), so that the search field does
    // not take it and hide its hint; a click or Tab still reaches the field.
    m_pageHost->setFocusPolicy(Qt::ClickFocus);
    auto *pageLayout = new QVBoxLayout(m_pageHost);
    pageLayout->setContentsMargins(0, 0, 0, 0);
    // Notices live over the pages, under the title bar, like every dialog.
    m_snackPresenter = new OverlaySnackPresenter(m_pageHost, this);
    m_services.notifications().bindPresenter(m_snackPresenter);

    m_titleBar = new WindowsTitleBar(m_services, *m_shellDialogs, m_pageHost, this);
    m_titleBar->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_pageHost, 1);

    m_previewCache = new ImagePreviewCache(this);
    m_home = new HomeScreen(m_services, *m_previewCache);
    pageLayout->addWidget(m_home);
    m_homeActions = new HomeActions(
        m_services, std::make_unique<StandardHomeDialogs>(m_services.settings(), m_services.notifications(), *m_previewCache),
        m_pageHost, this);
    connectHomeScreen(*m_home, *m_homeActions);
    auto *keyboard = new HomeKeyboard(m_services, *m_home, *m_titleBar->centerControls()->searchField()->editor(),
                                      *m_pageHost, *this);
    connect(keyboard, &HomeKeyboard::settingsRequested, m_titleBar->actions(), &TitleBarActions::requestSettings);
}

QuorvelApp::~QuorvelApp()
{
    // The settings store outlives the root; its listener must not.
    delete m_settingsListenable;
    m_settingsListenable = nullptr;
}

ThemeMode QuorvelApp::readThemeMode(const RecordStore &settings)
{
    return SettingsReader(settings).themeMode();
}

Argb QuorvelApp::readAccentColor(const RecordStore &settings)
{
    return SettingsReader(settings).accentColor();
}

void QuorvelApp::handleSettingsChanged()
{
    const ThemeMode mode = readThemeMode(*m_services.settings());
    const Argb accent = readAccentColor(*m_services.settings());
    if (mode == m_themeMode && accent == m_accentColor) {
        return;
    }
    m_themeMode = mode;
    m_accentColor = accent;
    m_theme->apply(mode, accent);
    Q_EMIT themeRebuilt();
}

void QuorvelApp::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only a shown widget can become its window's focus widget; the window's activation then keeps
    // it instead of focusing the first field in the tab order.
    if (!m_initialFocusSet) {
        m_initialFocusSet = true;
        m_pageHost->setFocus();
    }
}

bool QuorvelApp::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_titleBar && event->type() == QEvent::Paint && !m_firstFrameSeen) {
        m_firstFrameSeen = true;
        // The frame is on screen once the paint that is running now has been flushed.
        QTimer::singleShot(0, this, [this] {
            Q_EMIT firstFramePainted();
            startUpdateService();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void QuorvelApp::startUpdateService()
{
    if (m_updateStarted) {
        return;
    }
    m_updateStarted = true;
    AppLogger::info(LogChannel::app, QStringLiteral("start update service after first frame"));
    // The task holds the service: a check that is still waiting when the window closes resumes
    // on a disposed service, which then stops, instead of on a deleted one.
    const auto startHeld = [](std::shared_ptr<UpdateService> service) -> QCoro::Task<void> {
        QCoro::Task<void> start = service->start();
        co_await std::move(start);
    };
    runGuarded(startHeld(m_services.updates()), QStringLiteral("update service start"));
}

} // namespace quorvel::ui
