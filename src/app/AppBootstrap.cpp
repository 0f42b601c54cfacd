#include "app/AppBootstrap.h"

#include "app/GuardedApplication.h"
#include "app/StorageBootstrap.h"
#include "app/WindowBootstrap.h"
#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/storage/StoreLockError.h"
#include "core/storage/StoreRegistry.h"
#include "ui/shell/AppWindow.h"
#include "ui/startup/LockFailureScreen.h"

#include <QLocale>

#include <exception>
#include <memory>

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

ui::LockFailureContent failureContentFor(const std::exception &error)
{
    const auto *fileError = dynamic_cast<const FileSystemError *>(&error);
    if (fileError != nullptr && isStoreLockError(*fileError)) {
        AppLogger::warn(LogChannel::storage, QStringLiteral("lock file detected"));
        return ui::LockFailureContent::lockFailure();
    }
    return ui::LockFailureContent::startupError(AppLogger::logDirPath());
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

int runGuardedScope(GuardedApplication &app)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    AppLogger::registerToolkitHandlers();
    AppLogger::info(LogChannel::app, QStringLiteral("app start"));

    ui::AppWindow window;
    bootstrapDesktopWindow(window);

    StoreRegistry registry;
    startApplication(window, registry);
    return app.exec();
}

} // namespace

bool startApplication(ui::AppWindow &window, StoreRegistry &registry)
{
    try {
        AppDependencies dependencies = StorageBootstrap(registry).run();
        AppLogger::info(LogChannel::app, QStringLiteral("run application"));
        auto *root = new QWidget;
        root->setObjectName(QStringLiteral("quorvelAppRoot"));
        window.setContent(root);
        return true;
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::storage, QStringLiteral("open record stores failed"), error);
        closeStoresQuietly(registry);
        showFailureScreen(window, failureContentFor(error));
        return false;
    }
}

int bootstrapAndRunApp(int &argc, char **argv)
{
    AppLogger::init();
    GuardedApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvel"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Quorvel"));
    try {
        return runGuardedScope(app);
    } catch (const std::exception &error) {
        AppLogger::logGuardedError(describeException(error));
    } catch (...) {
        AppLogger::logGuardedError(QStringLiteral("unknown exception"));
    }
    return 1;
}

} // namespace quorvel
