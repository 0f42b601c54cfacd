#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace quorvel {

class AppServices;
enum class HandOverRequest;
class StoreRegistry;
struct OpenedStores;
namespace ui {
class AppWindow;
struct LockFailureContent;
} // namespace ui

// The program's entry: the log, the guarded scope, the window, the stores, then the running
// application or one of the two failure screens. Returns the process exit code.
int bootstrapAndRunApp(int &argc, char **argv);

// What start-up made of the stores.
enum class StartOutcome {
    running,           // the program is in the window
    dataError,         // the stores could not be read: the start-up error screen is in the window
    heldByAnotherCopy, // another copy holds the stores: nothing is in the window yet
    crashed,           // the program failed to build over open stores: logged with a crash log
};

// Builds the user interface over the services and puts it into the window.
using ProgramUiBuilder = std::function<void(ui::AppWindow &window, std::unique_ptr<AppServices> services)>;
// The program's own: the root component, then the desktop integration (window place, later copies, tray).
void buildProgramUi(ui::AppWindow &window, std::unique_ptr<AppServices> services);

// Opens the stores and builds the program in the window. Only a failure to open the stores is a data problem,
// shown with the start-up error screen; whatever fails after that is a fault of the program, not of the data.
StartOutcome startApplication(ui::AppWindow &window, StoreRegistry &registry);
// The same with stores that `openStores` opens or has opened elsewhere; what it throws counts as a failure to open.
StartOutcome startApplication(ui::AppWindow &window, StoreRegistry &registry,
                              const std::function<OpenedStores()> &openStores,
                              const ProgramUiBuilder &buildUi = buildProgramUi);

// Puts a failure screen into the window, in the theme the user chose (read from the settings file in
// `storeFolder` even while another copy holds it; the default theme when it cannot be read), and makes the
// window as small as the screen. The screen's button closes the window.
void showFailureScreen(ui::AppWindow &window, const ui::LockFailureContent &content, const QString &storeFolder);

// What a copy does that found the stores held: it asks the holder to show its window (or, started with
// --quick-find, its quick-find palette) and, when that copy answers, ends at once with status 0, having shown
// nothing. Only when nobody answers does it show the lock failure screen.
void handOverToRunningCopy(ui::AppWindow &window, const QString &storeFolder, HandOverRequest request);

} // namespace quorvel
