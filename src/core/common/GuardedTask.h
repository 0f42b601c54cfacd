#pragma once

#include <QString>

#include <QCoro/QCoroTask>

namespace quorvel {

// Starts a coroutine nobody awaits (the work behind a click) and logs, with a crash log, whatever
// it throws; the coroutine's frame lives until it finishes. `what` names the work in the log.
void runGuarded(QCoro::Task<void> task, QString what);

} // namespace quorvel
