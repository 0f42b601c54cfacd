/*
 * Runs one update check and turns the state it ends in into at most one message. of() wraps the
 * service in a callable, run() passes the callables and the server flag to a coroutine, and that
 * coroutine asks messageFor() what to say. Without a server it sends its message and ends before
 * the check is called.
 */
#include "ui/features/settings/dialog/ManualUpdateCheck.h"

#include "core/logging/AppLogger.h"
#include "core/services/update/UpdateService.h"

namespace quorvel::ui {

namespace {

// A free function with parameters taken by value, so the coroutine's frame owns the callables and
// the flag. The ManualUpdateCheck that started it may be destroyed while the check is still
// awaited; a member coroutine would hold just `this`.
QCoro::Task<void> runCheck(ManualUpdateCheck::Check check, ManualUpdateCheck::Notify notify, bool hasServer)
{
    AppLogger::info(LogChannel::update, QStringLiteral("manual check requested"));
    if (!hasServer) {
        AppLogger::info(LogChannel::update, QStringLiteral("manual check skipped: no update server configured"));
        notify(ManualUpdateCheck::noServerMessage());
        co_return;
    }
    QCoro::Task<UpdateState> checking = check();
    const UpdateState state = co_await std::move(checking);
    if (const std::optional<QString> message = ManualUpdateCheck::messageFor(state)) {
        notify(*message);
    }
}

} // namespace

ManualUpdateCheck::ManualUpdateCheck(Check check, Notify notify, bool hasServer)
    : m_check(std::move(check)), m_notify(std::move(notify)), m_hasServer(hasServer)
{
}

ManualUpdateCheck ManualUpdateCheck::of(UpdateService &service, Notify notify)
{
    // The service is captured by reference and used when the check runs, while the presence of a
    // server is read once, here.
    return ManualUpdateCheck([&service]() { return service.checkNow(); }, std::move(notify),
                             service.hasUpdateServer());
}

QCoro::Task<void> ManualUpdateCheck::run() const
{
    return runCheck(m_check, m_notify, m_hasServer);
}

QString ManualUpdateCheck::noServerMessage()
{
    return QStringLiteral("В этой сборке не настроен сервер обновлений.");
}

std::optional<QString> ManualUpdateCheck::messageFor(const UpdateState &state)
{
    switch (state.phase()) {
    case UpdatePhase::upToDate:
        return QStringLiteral("У вас последняя версия.");
    case UpdatePhase::error:
        switch (state.checkError()) {
        case UpdateCheckError::network:
            return QStringLiteral("Не удалось проверить обновления: нет подключения к интернету.");
        case UpdateCheckError::unauthorized:
            return QStringLiteral("Сервер обновлений не принял ключ этой сборки.");
        case UpdateCheckError::signature:
            return QStringLiteral(
                "Новая версия не прошла проверку подписи и не будет установлена. Сообщите разработчику.");
        // An error phase that carries no particular error gets the general message too, so the
        // user who asked for the check still gets an answer.
        case UpdateCheckError::none:
        case UpdateCheckError::server:
        case UpdateCheckError::invalidResponse:
            return QStringLiteral("Сервер обновлений сейчас недоступен. Попробуйте позже.");
        }
        return std::nullopt;
    case UpdatePhase::idle:
    case UpdatePhase::checking:
    case UpdatePhase::available:
    case UpdatePhase::downloading:
    case UpdatePhase::ready:
    case UpdatePhase::installing:
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace quorvel::ui
