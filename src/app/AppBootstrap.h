#pragma once

namespace quorvel {

// The program's entry: the log, the guarded scope, the window, the stores, then the running
// application or one of the two failure screens. Returns the process exit code.
int bootstrapAndRunApp(int &argc, char **argv);

} // namespace quorvel
