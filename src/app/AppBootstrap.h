#pragma once

#include <functional>

namespace quorvel {

class StoreRegistry;
struct OpenedStores;
namespace ui {
class AppWindow;
}

// The program's entry: the log, the guarded scope, the window, the stores, then the running
// application or one of the two failure screens. Returns the process exit code.
int bootstrapAndRunApp(int &argc, char **argv);

// Opens the stores and puts the running application into the window, or the lock failure or
// start-up error screen when the stores cannot be opened. Returns whether the stores opened.
bool startApplication(ui::AppWindow &window, StoreRegistry &registry);
// The same with stores that `openStores` opens or has opened elsewhere; what it throws counts as a failure to open.
bool startApplication(ui::AppWindow &window, StoreRegistry &registry,
                      const std::function<OpenedStores()> &openStores);

} // namespace quorvel
