#pragma once

#include "core/platform/UpdatePlatform.h"

#include <QString>

namespace quorvel::platform {

// The program that shows a folder in the desktop's file manager: Explorer on Windows, the desktop's
// opener elsewhere.
[[nodiscard]] QString fileManagerProgram();

// Shows the folder in the file manager without waiting for it; the start's failure is reported, not thrown.
[[nodiscard]] DetachedStart openFolderInFileManager(const QString &folder);

} // namespace quorvel::platform
