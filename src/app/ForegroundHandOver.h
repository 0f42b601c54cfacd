#pragma once

#include <QtGlobal>

namespace quorvel {

// Lets another process of this user put its window in front of ours. Windows only lets the
// process the user is working with hand the foreground on; elsewhere the window manager decides
// and this does nothing.
void allowForegroundHandOver(qint64 processId);

} // namespace quorvel
