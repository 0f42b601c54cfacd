#include "app/AppBootstrap.h"

#include "app/BackgroundStoreOpening.h"
#include "app/DesktopIntegration.h"
#include "app/GuardedApplication.h"
#include "app/SingleInstanceBeacon.h"
#include "app/ToolkitTranslations.h"
#include "app/WindowBootstrap.h"
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/ProgramUpdateService.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/common/Errors.h"
#include "core/common/GuardedTask.h"
#include "core/logging/AppLogger.h"
#include "core/settings/SettingsKeys.h"
#include "core/settings/SettingsReader.h"
#include "core/storage/RecordCodecTable.h"
#include "core/storage/StoreLockError.h"
#include "core/storage/StoreNames.h"
#include "core/storage/StoreRegistry.h"
#include "core/storage/StoreSnapshot.h"
#include "ui/features/quickfind/QuickFind.h"
#include "ui/platform/GlobalShortcut.h"
#include "ui/shell/AppIcon.h"
#include "ui/shell/AppWindow.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/startup/LockFailureScreen.h"
#include "ui/theme/BundledFonts.h"
#include "ui/theme/ThemeController.h"

#include <QLocale>
#include <exception>
#include <memory>
#include <optional>

namespace quorvel {

namespace {

void closeStoresQuietly(StoreRegistry &registry)
{
    try {
        registry.closeAll();
    } catch (...) {
        // Closing after a failed start is best effort; the failure screen matters more.
    }
}

bool isHeldByAnotherCopy(const std::exception &error)
{
    const auto *fileError = dynamic_cast<const FileSystemError *>(&error);
    return fileError != nullptr && isStoreLockError(*fileError);
}

// Queued, so that it also ends a start-up that finished before the event loop ran.
void endProcess(int exitCode)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [exitCode] { QCoreApplication::exit(exitCode); }, Qt::QueuedConnection);
}

struct StoredLook
{
    ThemeMode mode = ThemeMode::system;
    Argb accent = settings::defaultAccentColor;
};

// The settings file is read as it stands, without its lock: the copy that holds it may be the reason
// for the failure screen, and the screen should still look like the program the user knows.
StoredLook readStoredLook(const QString &storeFolder)
{
    try {
        const StoreSnapshot snapshot = StoreSnapshot::read(storeFolder, stores::settingsBox(), RecordCodecTable());
        const SettingsReader reader(snapshot);
        return {reader.themeMode(), reader.accentColor()};
    } catch (const std::exception &error) {
        AppLogger::warn(LogChannel::storage,
                        QStringLiteral("settings unreadable, failure screen uses the default theme"), error);
    }
    return {};
}

// The stores may still be opening when the event loop starts; the program's content follows once they are.
QCoro::Task<void> startWhenStoresOpen(ui::AppWindow &window, StoreRegistry &registry, BackgroundStoreOpening &opening,
                                      HandOverRequest request)
{
    std::optional<OpenedStores> stores;
    std::exception_ptr error;
    try {
        QCoro::Task<OpenedStores> opened = opening.stores();
        stores = co_await std::move(opened);
    } catch (...) {
        error = std::current_exception();
    }
    const StartOutcome outcome = startApplication(window, registry, [&stores, &error]() -> OpenedStores {
        if (error) {
            std::rethrow_exception(error);
        }
        return *stores;
    });
    switch (outcome) {
    case StartOutcome::running:
    case StartOutcome::dataError:
        showDesktopWindow(window);
        break;
    case StartOutcome::heldByAnotherCopy:
        handOverToRunningCopy(window, StorageBootstrap::resolveStoreFolder(), request);
        break;
    case StartOutcome::crashed:
        endProcess(1);
        break;
    }
}

int runGuardedScope(GuardedApplication &app, StoreRegistry &registry, BackgroundStoreOpening &opening,
                    HandOverRequest request)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    AppLogger::registerToolkitHandlers();
    AppLogger::info(LogChannel::app, QStringLiteral("app start"));
    ToolkitTranslations toolkitTexts;
    toolkitTexts.install();
    ui::loadBundledFonts();

    ui::AppWindow window;
    prepareDesktopWindow(window);

    runGuarded(startWhenStoresOpen(window, registry, opening, request), QStringLiteral("application start"));
    return app.exec();
}

} // namespace

void buildProgramUi(ui::AppWindow &window, std::unique_ptr<AppServices> services)
{
    auto *root = new ui::QuorvelApp(*services);
    const std::shared_ptr<RecordStore> settings = services->settings();
    AppServices &running = *services;
    window.run(std::move(services), root);
    auto *desktop = new DesktopIntegration(window, settings, StorageBootstrap::resolveStoreFolder());
    // A child of the root, so that it goes before the services it uses.
    auto *quickFind = new ui::QuickFind(running, ui::GlobalShortcut::forThisDesktop(), root, root);
    QObject::connect(&desktop->beacon(), &SingleInstanceBeacon::quickFindRequested, quickFind, [quickFind] {
        AppLogger::info(LogChannel::app, QStringLiteral("another copy asked for quick find"));
        quickFind->open();
    });
}

StartOutcome startApplication(ui::AppWindow &window, StoreRegistry &registry)
{
    return startApplication(window, registry, [&registry] {
        return StorageBootstrap(registry).openStores();
    });
}

StartOutcome startApplication(ui::AppWindow &window, StoreRegistry &registry,
                              const std::function<OpenedStores()> &openStores, const ProgramUiBuilder &buildUi)
{
    std::optional<OpenedStores> stores;
    try {
        stores = openStores();
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::storage, QStringLiteral("open record stores failed"), error);
        closeStoresQuietly(registry);
        if (isHeldByAnotherCopy(error)) {
            AppLogger::warn(LogChannel::storage, QStringLiteral("lock file detected"));
            return StartOutcome::heldByAnotherCopy;
        }
        showFailureScreen(window, ui::LockFailureContent::startupError(AppLogger::logDirPath()),
                          StorageBootstrap::resolveStoreFolder());
        return StartOutcome::dataError;
    }

    // The data is readable from here on: a failure now is the program's own and must not be reported to the
    // user as damaged data; it goes to the guarded scope's handler with a crash log.
    QString failure;
    try {
        auto services = std::make_unique<AppServices>(*stores, registry, [&stores](UpdateServiceHooks hooks) {
            return createProgramUpdateService(*stores->settings, std::move(hooks));
        });
        AppLogger::info(LogChannel::app, QStringLiteral("run application"));
        buildUi(window, std::move(services));
        return StartOutcome::running;
    } catch (const std::exception &error) {
        failure = describeException(error);
    } catch (...) {
        failure = QStringLiteral("unknown exception");
    }
    AppLogger::logGuardedError(failure, QStringLiteral("while building the window over the open stores"));
    return StartOutcome::crashed;
}

void showFailureScreen(ui::AppWindow &window, const ui::LockFailureContent &content, const QString &storeFolder)
{
    const StoredLook look = readStoredLook(storeFolder);
    // Before the screen is built: its fonts derive from the theme's.
    auto *theme = new ui::ThemeController(&window);
    theme->apply(look.mode, look.accent);

    auto *screen = new ui::LockFailureScreen(content);
    // The screen is terminal: its only action closes the window, which ends the program.
    QObject::connect(screen, &ui::LockFailureScreen::closeRequested, &window, [&window] {
        if (!window.close())
            QCoreApplication::exit(0);
    });
    window.setContent(screen);
    screen->ensurePolished();
    fitDesktopWindow(window, screen->preferredWindowSize());
}

void handOverToRunningCopy(ui::AppWindow &window, const QString &storeFolder, HandOverRequest request)
{
    askRunningCopyToShowItself(window, storeFolder, request, [&window, storeFolder](bool answered) {
        if (answered) {
            // Its window comes to the front; anything this copy showed would only stand in the way.
            AppLogger::info(LogChannel::app, QStringLiteral("running copy took over, second copy ends"));
            endProcess(0);
            return;
        }
        showFailureScreen(window, ui::LockFailureContent::lockFailure(), storeFolder);
        showDesktopWindow(window);
    });
}

int bootstrapAndRunApp(int &argc, char **argv)
{
    AppLogger::init();
    // Outlives the opening that fills it.
    StoreRegistry registry;
    // Reading the library takes as long as starting the toolkit; both run at once.
    BackgroundStoreOpening opening(registry);
    GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
    // Ties the window to the installed desktop entry, so that docks show its icon and name.
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorvel.Quorvel"));
    QGuiApplication::setWindowIcon(ui::applicationIcon());
    // The command a desktop's own shortcut settings can start where the program cannot take a key itself.
    const HandOverRequest request = QCoreApplication::arguments().contains(QStringLiteral("--quick-find"))
                                        ? HandOverRequest::quickFind
                                        : HandOverRequest::show;
    try {
        return runGuardedScope(app, registry, opening, request);
    } catch (const std::exception &error) {
        AppLogger::logGuardedError(describeException(error));
    } catch (...) {
        AppLogger::logGuardedError(QStringLiteral("unknown exception"));
    }
    return 1;
}

} // namespace quorvel
