/*
 * Runs a caller's write and turns a std::exception from it into a log entry, an automatic snack
 * and a false result; anything else thrown passes through.
 */
#include "core/ui_state/ReportedWrite.h"

#include "core/logging/AppLogger.h"
#include "core/ui_state/SnackBarCenter.h"

#include <exception>

namespace quorvel {

bool writeOrReport(SnackBarCenter &notices, const QString &failure, const QString &notice,
                   const std::function<void()> &write)
{
    try {
        write();
        return true;
    } catch (const std::exception &error) {
        AppLogger::error(LogChannel::ui, failure, error);
        notices.showAuto(notice);
        return false;
    }
}

} // namespace quorvel
