#include "ui/startup/LockFailureScreen.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvel::ui {

LockFailureContent LockFailureContent::lockFailure()
{
    return {Icon::padlock, QStringLiteral("Приложение уже запущено"),
            QStringLiteral("Похоже, уже запущена другая копия приложения. Закройте её и попробуйте снова."),
            QStringLiteral("Если приложения не видно, проверьте его в трее или диспетчере задач.")};
}

LockFailureContent LockFailureContent::startupError(const QString &logDirPath)
{
    return {Icon::error, QStringLiteral("Не удалось открыть данные"),
            QStringLiteral("Приложение не смогло прочитать сохранённые фразы и настройки. Данные не удалены. "
                           "Перезапустите приложение, а если ошибка повторится, пришлите разработчику лог."),
            QStringLiteral("Лог:") + u' ' + logDirPath};
}

LockFailureScreen::LockFailureScreen(const LockFailureContent &content, QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(content.title, this);
    title->setObjectName(QStringLiteral("lockFailureTitle"));
    layout->addWidget(title);
    auto *button = new QPushButton(QStringLiteral("Закрыть"), this);
    layout->addWidget(button);
    connect(button, &QPushButton::clicked, this, &LockFailureScreen::closeRequested);
}

} // namespace quorvel::ui
