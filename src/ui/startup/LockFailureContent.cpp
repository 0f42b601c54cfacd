/*
 * Supplies the fixed texts and icon for the two start-up failures: the application already
 * running, and data that could not be read. Each factory fills the fields in declaration order.
 */
#include "ui/startup/LockFailureContent.h"

namespace quorvel::ui {

LockFailureContent LockFailureContent::lockFailure()
{
    return {Icon::closedPadlock, QStringLiteral("Приложение уже запущено"),
            QStringLiteral("Похоже, уже запущена другая копия приложения. Закройте её и попробуйте снова."),
            QStringLiteral("Если приложения не видно, проверьте его в трее или диспетчере задач.")};
}

LockFailureContent LockFailureContent::startupError(const QString &logDirPath)
{
    // The log path goes into the details, which LockFailureScreen shows as selectable text, so the
    // user can copy it.
    return {Icon::errorCircle, QStringLiteral("Не удалось открыть данные"),
            QStringLiteral("Приложение не смогло прочитать сохранённые фразы и настройки. Данные не удалены. "
                           "Перезапустите приложение, а если ошибка повторится, пришлите разработчику лог."),
            QStringLiteral("Лог:") + u' ' + logDirPath};
}

} // namespace quorvel::ui
