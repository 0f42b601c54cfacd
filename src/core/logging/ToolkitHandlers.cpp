#include "core/logging/ToolkitHandlers.h"

#include "core/common/Clock.h"
#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/logging/RepeatedLineThrottle.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>

namespace quorvel {

namespace {

std::mutex installMutex;
bool installed = false;
std::atomic<QtMessageHandler> previousMessageHandler = nullptr;
std::atomic<std::terminate_handler> previousTerminateHandler = nullptr;

// Messages come from any thread. The lock is never held while writing: the logger may raise a Qt
// message of its own, which comes back here.
std::mutex throttleMutex;
std::shared_ptr<const Clock> throttleClock;
RepeatedLineThrottle throttle;

// The kind of message goes in front of its text, so that a warning and an error of the same words are
// counted apart.
constexpr QChar warningKind = u'W';
constexpr QChar criticalKind = u'C';

QList<RepeatedLineThrottle::Release> admit(QChar kind, const QString &message)
{
    const std::lock_guard lock(throttleMutex);
    if (!throttleClock)
        return {{kind + message, 1}};
    return throttle.admit(kind + message, throttleClock->nowMicroseconds());
}

// Where the message came from, when Qt knows it (file and line only in builds that keep them).
QString describeContext(const QMessageLogContext &context)
{
    QString text;
    if (context.category && qstrcmp(context.category, "default") != 0)
        text += QStringLiteral("category: ") + QString::fromUtf8(context.category);
    if (context.file) {
        if (!text.isEmpty())
            text += u'\n';
        text += QStringLiteral("at ") + QString::fromUtf8(context.file) + u':' + QString::number(context.line);
        if (context.function)
            text += QStringLiteral(" in ") + QString::fromUtf8(context.function);
    }
    return text;
}

void writeReleased(const RepeatedLineThrottle::Release &release, bool summary, const QMessageLogContext *context)
{
    const QString text = release.key.mid(1);
    QString suffix;
    if (summary) {
        suffix = release.occurrences == 1 ? QStringLiteral(" (repeated once)")
                                          : QStringLiteral(" (repeated %1 times)").arg(release.occurrences);
    }
    if (release.key.front() == warningKind) {
        AppLogger::warn(LogChannel::app, QStringLiteral("toolkit warning: ") + text + suffix);
        return;
    }
    AppLogger::error(LogChannel::app, QStringLiteral("toolkit error") + suffix, text,
                     context != nullptr ? describeContext(*context) : QString());
}

void onToolkitMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (const QtMessageHandler previous = previousMessageHandler.load())
        previous(type, context, message);

    switch (type) {
    case QtWarningMsg:
    case QtCriticalMsg: {
        const QChar kind = type == QtWarningMsg ? warningKind : criticalKind;
        for (const RepeatedLineThrottle::Release &release : admit(kind, message)) {
            // Anything but this message written as itself stands for earlier occurrences, and the
            // context belongs to this message only.
            const bool current = release.occurrences == 1 && release.key == QString(kind + message);
            writeReleased(release, !current, current ? &context : nullptr);
        }
        break;
    }
    case QtFatalMsg:
        // Qt aborts right after this returns: the crash log is the last chance to keep the story.
        AppLogger::errorWithCrashLog(LogChannel::app, QStringLiteral("toolkit fatal error"), message,
                                     describeContext(context));
        break;
    case QtDebugMsg:
    case QtInfoMsg:
        break;
    }
}

QString describeCurrentException()
{
    const std::exception_ptr current = std::current_exception();
    if (!current)
        return QStringLiteral("std::terminate called without an active exception");
    try {
        std::rethrow_exception(current);
    } catch (const std::exception &error) {
        return describeException(error);
    } catch (...) {
        return QStringLiteral("unknown exception");
    }
}

[[noreturn]] void onTerminate()
{
    AppLogger::errorWithCrashLog(LogChannel::app, QStringLiteral("unhandled platform error"),
                                 describeCurrentException());
    if (const std::terminate_handler previous = previousTerminateHandler.load())
        previous();
    std::abort();
}

} // namespace

void ToolkitHandlers::install(std::shared_ptr<const Clock> clock)
{
    const std::lock_guard lock(installMutex);
    if (installed)
        return;
    installed = true;
    {
        const std::lock_guard throttleLock(throttleMutex);
        throttleClock = std::move(clock);
        throttle = RepeatedLineThrottle();
    }
    previousMessageHandler = qInstallMessageHandler(onToolkitMessage);
    previousTerminateHandler = std::set_terminate(onTerminate);
}

void ToolkitHandlers::uninstall()
{
    const std::lock_guard lock(installMutex);
    if (!installed)
        return;
    installed = false;
    qInstallMessageHandler(previousMessageHandler.exchange(nullptr));
    std::set_terminate(previousTerminateHandler.exchange(nullptr));
    const std::lock_guard throttleLock(throttleMutex);
    throttleClock.reset();
}

} // namespace quorvel
