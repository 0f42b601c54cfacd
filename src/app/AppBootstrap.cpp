#include "app/AppBootstrap.h"

#include "app/BackgroundStoreOpening.h"
#include "app/DesktopIntegration.h"
#include "app/GuardedApplication.h"
#include "app/WindowBootstrap.h"
#include "core/bootstrap/AppServices.h"
#include "core/bootstrap/ProgramUpdateService.h"
#include "core/bootstrap/StorageBootstrap.h"
#include "core/common/Errors.h"
#include "core/common/GuardedTask.h"
#include "core/logging/AppLogger.h"
#include "core/storage/StoreLockError.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/AppIcon.h"
#include "ui/shell/AppWindow.h"
#include "ui/shell/QuorvelApp.h"
#include "ui/startup/LockFailureScreen.h"
#include "ui/theme/BundledFonts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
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

void showFailureScreen(ui::AppWindow &window, const ui::LockFailureContent &content)
{
    auto *screen = new ui::LockFailureScreen(content);
    // The screen is terminal: its only action closes the window, which ends the program.
    QObject::connect(screen, &ui::LockFailureScreen::closeRequested, &window, [&window] {
        if (!window.close())
            QCoreApplication::exit(0);
    });
    window.setContent(screen);
}

// The stores may still be opening when the event loop starts; the program's content follows once they are.
QCoro::Task<void> startWhenStoresOpen(ui::AppWindow &window, StoreRegistry &registry, BackgroundStoreOpening &opening)
{
    std::optional<OpenedStores> stores;
    std::exception_ptr error;
    try {
        QCoro::Task<OpenedStores> opened = opening.stores();
        stores = co_await std::move(opened);
    } catch (...) {
        error = std::current_exception();
    }
    startApplication(window, registry, [&stores, &error]() -> OpenedStores {
        if (error) {
            std::rethrow_exception(error);
        }
        return *stores;
    });
    showDesktopWindow(window);
}

int runGuardedScope(GuardedApplication &app, StoreRegistry &registry, BackgroundStoreOpening &opening)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    AppLogger::registerToolkitHandlers();
    AppLogger::info(LogChannel::app, QStringLiteral("app start"));
    // The toolkit's own texts (context menus of text fields, standard buttons) in Russian too.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&toolkitTexts);
    }
    ui::loadBundledFonts();

    ui::AppWindow window;
    prepareDesktopWindow(window);

    runGuarded(startWhenStoresOpen(window, registry, opening), QStringLiteral("application start"));
    return app.exec();
}

} // namespace

bool startApplication(ui::AppWindow &window, StoreRegistry &registry)
{
    return startApplication(window, registry, [&registry] {
        return StorageBootstrap(registry).openStores();
    });
}

bool startApplication(ui::AppWindow &window, StoreRegistry &registry, const std::function<OpenedStores()> &openStores)
{
    try {
        const OpenedStores stores = openStores();
        auto services = std::make_unique<AppServices>(stores, registry, [&stores](UpdateServiceHooks hooks) {
            return createProgramUpdateService(*stores.settings, std::move(hooks));
        });
        AppLogger::info(LogChannel::app, QStringLiteral("run application"));
        auto *root = new ui::QuorvelApp(*services);
        const std::shared_ptr<RecordStore> settings = services->settings();
        window.run(std::move(services), root);
        new DesktopIntegration(window, settings, StorageBootstrap::resolveStoreFolder());
        return true;
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::storage, QStringLiteral("open record stores failed"), error);
        closeStoresQuietly(registry);
        if (!isHeldByAnotherCopy(error)) {
            showFailureScreen(window, ui::LockFailureContent::startupError(AppLogger::logDirPath()));
            return false;
        }
        AppLogger::warn(LogChannel::storage, QStringLiteral("lock file detected"));
        showFailureScreen(window, ui::LockFailureContent::lockFailure());
        askRunningCopyToShowItself(window, StorageBootstrap::resolveStoreFolder());
        return false;
    }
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
    try {
        return runGuardedScope(app, registry, opening);
    } catch (const std::exception &error) {
        AppLogger::logGuardedError(describeException(error));
    } catch (...) {
        AppLogger::logGuardedError(QStringLiteral("unknown exception"));
    }
    return 1;
}

} // namespace quorvel
