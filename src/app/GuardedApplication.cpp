/*
 * Wraps Qt's event delivery in a try block, so that an exception from a handler ends that one
 * delivery and not the event loop. The log entry names the event type, the receiver's class and
 * its object name if it has one. Deliveries can nest, and the innermost one catches first.
 */
#include "app/GuardedApplication.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"

#include <QEvent>
#include <QMetaEnum>

namespace quorvel {

namespace {

// The stack is gone once the exception reaches us; the receiver and the event still tell where it
// was thrown.
QString describeDelivery(const QObject *receiver, const QEvent *event)
{
    QString text = QStringLiteral("while delivering ");
    // valueToKey gives null for a type the enum does not name, so type 1001 reads "while
    // delivering event 1001 to ".
    const char *typeName = event ? QMetaEnum::fromType<QEvent::Type>().valueToKey(event->type()) : nullptr;
    if (typeName)
        text += QString::fromLatin1(typeName);
    else
        text += QStringLiteral("event ") + QString::number(event ? static_cast<int>(event->type()) : 0);
    text += QStringLiteral(" to ");
    if (!receiver)
        return text + QStringLiteral("no receiver");
    text += QString::fromLatin1(receiver->metaObject()->className());
    if (!receiver->objectName().isEmpty())
        text += QStringLiteral(" \"") + receiver->objectName() + u'"';
    return text;
}

} // namespace

GuardedApplication::GuardedApplication(int &argc, char **argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject *receiver, QEvent *event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &error) {
        AppLogger::logGuardedError(describeException(error), describeDelivery(receiver, event));
    } catch (...) {
        AppLogger::logGuardedError(QStringLiteral("unknown exception"), describeDelivery(receiver, event));
    }
    // The sender sees the event as not handled.
    return false;
}

} // namespace quorvel
