/*
 * On Windows, lets the given process take the foreground; ids below 1 are ignored.
 */
#include "app/ForegroundHandOver.h"

#ifdef Q_OS_WIN
#include <windows.h>
#endif

namespace quorvel {

void allowForegroundHandOver(qint64 processId)
{
#ifdef Q_OS_WIN
    if (processId > 0)
        AllowSetForegroundWindow(static_cast<DWORD>(processId));
#else
    Q_UNUSED(processId);
#endif
}

} // namespace quorvel
