#pragma once

namespace quorvel {

class StoreRegistry;
namespace ui {
class AppWindow;
}

// The program's entry: the log, the guarded scope, the window, the stores, then the running
// application or one of the two failure screens. Returns the process exit code.
int bootstrapAndRunApp(int &argc, char **argv);

// Opens the stores and puts the running application into the window, or the lock failure or
// start-up error screen when the stores cannot be opened. Returns whether the stores opened.
bool startApplication(ui::AppWindow &window, StoreRegistry &registry);

} // namespace quorvel
