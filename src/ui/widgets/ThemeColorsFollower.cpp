/*
 * Filters the events of its parent widget and runs the callback before the widget handles the
 * event itself; the event is then passed on, not swallowed.
 */
#include "ui/widgets/ThemeColorsFollower.h"

#include <QEvent>
#include <QWidget>

namespace quorvel::ui {

ThemeColorsFollower::ThemeColorsFollower(QWidget *widget, std::function<void()> apply)
    : QObject(widget), m_apply(std::move(apply))
{
    widget->installEventFilter(this);
}

bool ThemeColorsFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Show || event->type() == QEvent::StyleChange) {
        m_apply();
    }
    return QObject::eventFilter(watched, event);
}

} // namespace quorvel::ui
