#include "ui/features/settings/dialog/ManualUpdateCheck.h"

#include "core/logging/AppLogger.h"
#include "core/services/update/UpdateService.h"


namespace quorvel::ui {

namespace {

QCoro::Task<void> runCheck(ManualUpdateCheck::Check check, ManualUpdateCheck::Notify notify)
{
    AppLogger::info(LogChannel::update, QStringLiteral("manual check requested"));
    QCoro::Task<UpdateState> checking = check();
    const UpdateState state = co_await std::move(checking);
    if (const std::optional<QString> message = ManualUpdateCheck::messageFor(state)) {
        notify(*message);
    }
}

} // namespace

ManualUpdateCheck::ManualUpdateCheck(Check check, Notify notify)
    : m_check(std::move(check)), m_notify(std::move(notify))
{
}

ManualUpdateCheck ManualUpdateCheck::of(UpdateService &service, Notify notify)
{
    return ManualUpdateCheck([&service]() { return service.checkNow(); }, std::move(notify));
}

QCoro::Task<void> ManualUpdateCheck::run() const
{
    return runCheck(m_check, m_notify);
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
