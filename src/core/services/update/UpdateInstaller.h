#pragma once

#include "core/services/update/UpdateResults.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

namespace quorvel {

// The arguments that make the installer replace the program without asking.
[[nodiscard]] QStringList silentInstallerArguments();

// Starts the installer detached: the file itself with the silent arguments, or, for an MSIX
// installation, through the desktop shell. Never fails outward.
QCoro::Task<UpdateInstallResult> launchUpdateInstaller(QString path, bool fromMsixPackage);

} // namespace quorvel
