#include "ui/shell/QuorvelApp.h"

#include "core/common/GuardedTask.h"
#include "core/logging/AppLogger.h"
#include "core/services/update/UpdateService.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordStore.h"
#include "core/storage/StoreListenable.h"
#include "core/ui_state/ActiveOverlayId.h"
#include "core/ui_state/DialogOpenFlag.h"
#include "core/ui_state/SearchTextBuffer.h"
#include "core/ui_state/SnackBarCenter.h"
#include "ui/features/home/HomeActions.h"
#include "ui/features/home/HomeEditorOpeners.h"
#include "ui/features/home/HomeScreen.h"
#include "ui/features/images/presentation/card/ImageCardCopy.h"
#include "ui/features/images/presentation/card/ImagePreviewCache.h"
#include "ui/features/images/presentation/card/ImagePreviewDialog.h"
#include "ui/features/labels/presentation/manager/LabelManagerDialog.h"
#include "ui/features/settings/dialog/SettingsDialog.h"
#include "ui/features/settings/update/UpdateDialog.h"
#include "ui/notifications/OverlaySnackPresenter.h"
#include "ui/shell/ProgramUpdateService.h"
#include "ui/theme/ThemeController.h"
#include "ui/titlebar/TitleBarActions.h"
#include "ui/titlebar/WindowsTitleBar.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace quorvel::ui {

QuorvelApp::QuorvelApp(QuorvelAppInputs inputs, QWidget *parent) : QWidget(parent), m_inputs(std::move(inputs))
{
    setObjectName(QStringLiteral("quorvelAppRoot"));
    RecordStore &settings = *m_inputs.settingsBox;

    m_themeMode = readThemeMode(settings);
    m_accentColor = readAccentColor(settings);
    m_theme = new ThemeController(this);
    m_theme->apply(m_themeMode, m_accentColor);

    m_settingsListenable = new StoreListenable(settings, std::nullopt, this);
    connect(m_settingsListenable, &StoreListenable::changed, this, &QuorvelApp::handleSettingsChanged);

    m_searchText = new SearchTextBuffer(this);
    m_dialogOpen = new DialogOpenFlag(this);
    m_activeOverlay = new ActiveOverlayId(this);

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
    appSnackBarCenter().bindPresenter(m_snackPresenter);

    UpdateServiceHooks hooks;
    // The service may outlive the root by a moment (see startUpdateService): its hooks check.
    hooks.prepareForExit = [self = QPointer<QuorvelApp>(this)] { return prepareForExitOf(self); };
    hooks.onUpdateReady = [self = QPointer<QuorvelApp>(this)](const UpdateInfo &info) {
        if (self != nullptr) {
            self->showUpdateReadySnack(info);
        }
    };
    m_updateService = m_inputs.makeUpdateService ? m_inputs.makeUpdateService(std::move(hooks))
                                                 : createProgramUpdateService(settings, std::move(hooks));

    TitleBarInputs bar;
    bar.phraseRepository = m_inputs.phraseRepository;
    bar.imageRepository = m_inputs.imageRepository;
    bar.settingsBox = m_inputs.settingsBox;
    bar.updateService = m_updateService.get();
    bar.searchText = m_searchText;
    bar.dialogOpen = m_dialogOpen;
    m_titleBar = new WindowsTitleBar(bar, this);
    m_titleBar->actions()->setDialogHost([this] { return m_pageHost; });
    TitleBarDialogs dialogs;
    dialogs.labelManager = [images = m_inputs.imageRepository, phrases = m_inputs.phraseRepository,
                            settings = m_inputs.settingsBox](QWidget *host, HomeViewMode mode) {
        return showLabelManagerDialog(host, images, mode == HomeViewMode::images, phrases, settings);
    };
    dialogs.update = [service = std::weak_ptr<UpdateService>(m_updateService)](QWidget *host) {
        return showUpdateDialog(host, service.lock().get());
    };
    dialogs.settings = [images = m_inputs.imageExportImportService, settings = m_inputs.settingsBox,
                        phrases = m_inputs.exportImportService,
                        service = std::weak_ptr<UpdateService>(m_updateService)](QWidget *host) {
        SettingsDialogInputs inputs;
        inputs.host = host;
        inputs.imageTransfer = images;
        inputs.settings = settings;
        inputs.phraseTransfer = phrases;
        inputs.updates = service.lock().get();
        inputs.updateDialog = [service](QWidget *dialogHost) { return showUpdateDialog(dialogHost, service.lock().get()); };
        return showSettingsDialog(std::move(inputs));
    };
    m_titleBar->actions()->setDialogs(std::move(dialogs));
    m_titleBar->installEventFilter(this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_titleBar);
    layout->addWidget(m_pageHost, 1);

    HomeScreenInputs home;
    home.phraseRepository = m_inputs.phraseRepository;
    home.imageRepository = m_inputs.imageRepository;
    home.settingsBox = m_inputs.settingsBox;
    home.searchText = m_searchText;
    home.dialogOpen = m_dialogOpen;
    home.activeOverlay = m_activeOverlay;
    m_home = new HomeScreen(std::move(home));
    setHomeScreen(m_home);
    connectHomeScreen();
}

QuorvelApp::~QuorvelApp()
{
    delete m_settingsListenable;
    m_settingsListenable = nullptr;
    if (m_updateService) {
        m_updateService->dispose();
    }
}

void QuorvelApp::connectHomeScreen()
{
    m_previewCache = new ImagePreviewCache(this);
    HomeImageServices images;
    QPointer<ImagePreviewCache> cache = m_previewCache;
    images.preview = [cache](const QString &path, const QSize &size) -> std::optional<QImage> {
        if (!cache) {
            return QImage();
        }
        QImage picture = cache->preview(path, QSizeF(size), ImageFit::cover);
        if (!picture.isNull()) {
            return picture;
        }
        if (cache->hasFailed(path, QSizeF(size), ImageFit::cover)) {
            return QImage();
        }
        return std::nullopt;
    };
    images.onPreviewReady = [this](std::function<void(const QString &)> repaint) {
        connect(m_previewCache, &ImagePreviewCache::previewReady, m_home, std::move(repaint));
    };
    images.evict = [cache](const QString &path) {
        if (cache) {
            cache->evict(path);
        }
    };
    images.copyImage = [this](const QString &path, std::function<void()> onCopied) {
        ImageCardCopy::copyImageToClipboard(path, m_home, std::move(onCopied));
    };
    images.showPreview = [this, cache](ImageCard image) {
        return showImagePreview(m_pageHost, image.imagePath(), cache.data());
    };
    m_home->setImageServices(std::move(images));

    HomeActions::Dependencies dependencies;
    dependencies.phrases = m_inputs.phraseRepository;
    dependencies.images = m_inputs.imageRepository;
    dependencies.settings = m_inputs.settingsBox;
    dependencies.dialogFlag = m_dialogOpen;
    dependencies.searchText = m_searchText;
    dependencies.listState = &m_home->listState();
    m_homeActions = new HomeActions(std::move(dependencies), HomeEditorOpeners::standard(m_inputs.settingsBox),
                                    m_pageHost, m_home);
    QPointer<HomeActions> actions = m_homeActions;
    HomeScreenActions screenActions;
    screenActions.addPhrase = [actions] {
        if (actions) {
            actions->requestAddPhrase();
        }
    };
    screenActions.editPhrase = [actions](const Phrase &phrase) {
        if (actions) {
            actions->requestEditPhrase(phrase);
        }
    };
    screenActions.deletePhrase = [actions](const Phrase &phrase) {
        if (actions) {
            actions->requestDeletePhrase(phrase);
        }
    };
    screenActions.countUsage = [actions](const Phrase &phrase) {
        if (actions) {
            actions->handleUsageCount(phrase);
        }
    };
    screenActions.addImage = [actions] {
        if (actions) {
            actions->requestAddImage();
        }
    };
    screenActions.editImage = [actions](const ImageCard &card) {
        if (actions) {
            actions->requestEditImage(card);
        }
    };
    screenActions.deleteImage = [actions](const ImageCard &card) {
        if (actions) {
            actions->requestDeleteImage(card);
        }
    };
    screenActions.imageCopied = [actions] {
        if (actions) {
            actions->handleImageCopy();
        }
    };
    m_home->setActions(std::move(screenActions));
}

void QuorvelApp::setHomeScreen(QWidget *screen)
{
    if (m_homeScreen != nullptr) {
        m_homeScreen->deleteLater();
    }
    m_homeScreen = screen;
    if (screen != m_home) {
        m_home = nullptr;
    }
    if (screen != nullptr) {
        m_pageHost->layout()->addWidget(screen);
    }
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
    const ThemeMode mode = readThemeMode(*m_inputs.settingsBox);
    const Argb accent = readAccentColor(*m_inputs.settingsBox);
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
    runGuarded(startHeld(m_updateService), QStringLiteral("update service start"));
}

QCoro::Task<void> QuorvelApp::prepareForExitOf(QPointer<QuorvelApp> app)
{
    if (app != nullptr) {
        QCoro::Task<void> prepare = app->prepareForExit();
        co_await std::move(prepare);
    }
}

QCoro::Task<void> QuorvelApp::prepareForExit()
{
    AppLogger::info(LogChannel::update, QStringLiteral("closing storage before update"));
    if (m_inputs.closeAllStores) {
        m_inputs.closeAllStores();
    }
    AppLogger::flush();
    co_return;
}

void QuorvelApp::showUpdateReadySnack(const UpdateInfo &info)
{
    const QString version = info.latestVersion.trimmed();
    if (version.isEmpty()) {
        return;
    }
    AppLogger::info(LogChannel::update, QStringLiteral("update ready: v") + version);
    appSnackBarCenter().showPersistent(QStringLiteral("Обновление v") + version +
                                           QStringLiteral(" скачано. Нажмите значок обновления в шапке, чтобы "
                                                          "установить."),
                                       QStringLiteral("update:") + version);
}

} // namespace quorvel::ui
