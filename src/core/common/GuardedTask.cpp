#include "core/common/GuardedTask.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"

namespace quorvel {

namespace {

QCoro::Task<void> awaitGuarded(QCoro::Task<void> task, QString what)
{
    const QString context = QStringLiteral("in background task: ") + what;
    try {
        co_await task;
    } catch (const std::exception &error) {
        AppLogger::logGuardedError(describeException(error), context);
    } catch (...) {
        AppLogger::logGuardedError(QStringLiteral("unknown exception"), context);
    }
}

} // namespace

void runGuarded(QCoro::Task<void> task, QString what)
{
    // The returned task is dropped on purpose: QCoro keeps an unawaited coroutine alive until it
    // completes and then frees it.
    awaitGuarded(std::move(task), std::move(what));
}

} // namespace quorvel
