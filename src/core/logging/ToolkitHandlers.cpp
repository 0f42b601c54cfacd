#include "core/logging/ToolkitHandlers.h"

#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"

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

void onToolkitMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (const QtMessageHandler previous = previousMessageHandler.load())
        previous(type, context, message);

    switch (type) {
    case QtWarningMsg:
        AppLogger::warn(LogChannel::app, QStringLiteral("toolkit warning: ") + message);
        break;
    case QtCriticalMsg:
        AppLogger::error(LogChannel::app, QStringLiteral("toolkit error"), message, describeContext(context));
        break;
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

void ToolkitHandlers::install()
{
    const std::lock_guard lock(installMutex);
    if (installed)
        return;
    installed = true;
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
}

} // namespace quorvel
