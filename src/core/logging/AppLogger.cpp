/*
 * Runs the process log behind static calls that share one state object guarded by a mutex. A call
 * takes a StateAccess, which locks the state and marks the thread as inside the logger, and then
 * works through helpers whose names end in Locked and which expect that lock to be held. Lines are
 * written only after init has set up the output; earlier ones are dropped. Crash logs do not
 * depend on init and fall back to the temporary folder. Logging calls swallow failures, whereas
 * exportLog lets them reach its caller.
 */
#include "core/logging/AppLogger.h"

#include "core/common/Clock.h"
#include "core/common/Errors.h"
#include "core/logging/CrashLogWriter.h"
#include "core/logging/LogEnvironment.h"
#include "core/logging/LogFileOutput.h"
#include "core/logging/LogFolder.h"
#include "core/logging/LogLineFormatter.h"
#include "core/logging/LogPaths.h"
#include "core/logging/ToolkitHandlers.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <mutex>

namespace quorvel {

namespace {

#ifdef QUORVEL_LOG_VERBOSE
// Decided at compile time: without QUORVEL_LOG_VERBOSE, writeLocked discards debug messages before
// formatting them.
constexpr bool verbose = true;
#else
constexpr bool verbose = false;
#endif

struct LoggerState
{
    std::mutex mutex;
    bool initialized = false;
    std::optional<QString> logDir;
    // Set together with logDir, and both are empty when the files could not be prepared.
    std::optional<QString> sessionLog;
    std::optional<LogFileOutput> output; // none before init()
    CrashLogWriter crashLogs;
    std::shared_ptr<const Clock> clock = std::make_shared<SystemClock>();
    std::shared_ptr<const LogEnvironment> environment = std::make_shared<SystemLogEnvironment>();
};

// Deliberately never destroyed: Qt may still report messages from static destructors at exit, and
// those must find the logger alive.
LoggerState &state()
{
    static auto *const instance = new LoggerState;
    return *instance;
}

// True while this thread is inside the logger. A Qt message raised by the logger's own file work
// comes back through the message handler; it is dropped instead of deadlocking on the mutex.
thread_local bool insideLogger = false;

// Exclusive access to the state for one call, unless the call re-enters the logger.
class StateAccess
{
public:
    // Whether this is a nested access is settled once, here. A nested one takes neither the lock
    // nor the flag, since the outer access on the same thread holds both.
    StateAccess() : m_reentered(insideLogger)
    {
        if (m_reentered)
            return;
        // The flag is set only after the lock is held, so a failure to lock does not leave the
        // thread marked as inside and its later messages dropped.
        m_lock = std::unique_lock(state().mutex);
        insideLogger = true;
    }
    ~StateAccess()
    {
        // A nested access must leave the flag alone, because the outer call is still running. The
        // mutex itself is released afterwards, when m_lock is destroyed.
        if (!m_reentered)
            insideLogger = false;
    }
    StateAccess(const StateAccess &) = delete;
    StateAccess &operator=(const StateAccess &) = delete;

    [[nodiscard]] bool reentered() const { return m_reentered; }
    // Gives the state even to a nested access, so callers that write must check reentered() first.
    LoggerState *operator->() const { return &state(); }

private:
    bool m_reentered;
    std::unique_lock<std::mutex> m_lock;
};

// The logger must never take its caller down; only exportLog reports failures.
template<typename Action>
void swallowFailures(Action &&action) noexcept
{
    try {
        action();
    } catch (...) {
    }
}

void writeLocked(LoggerState &logger, LogLevel level, LogChannel channel, const QString &message,
                 const QString &error, const QString &stackTrace)
{
    if (!logger.initialized)
        return;
    if (level == LogLevel::debug && !verbose)
        return;
    const QByteArray lines =
        LogLineFormatter::format(logger.clock->nowMicroseconds(), level, channel, message, error, stackTrace);
    // Dereferenced without a check: initLocked has to fill output before it writes its first line.
    logger.output->write(level, lines);
}

void log(LogLevel level, LogChannel channel, const QString &message, const QString &error = {},
         const QString &stackTrace = {})
{
    swallowFailures([&] {
        const StateAccess access;
        if (!access.reentered())
            writeLocked(state(), level, channel, message, error, stackTrace);
    });
}

void writeCrashLogLocked(LoggerState &logger, const QString &error, const QString &stackTrace)
{
    const qint64 now = logger.clock->nowMicroseconds();
    // Asked before any file work, so that a burst of errors does not produce a crash log for each
    // one.
    if (!logger.crashLogs.tryStart(now))
        return;
    // Hands on the lines written so far, among them the error line from errorWithCrashLog, before
    // the crash log is made. There is no output before init.
    if (logger.output)
        logger.output->flush();
    const QString folder = logger.logDir.value_or(logger.environment->tempDirectory());
    CrashLogWriter::write(folder, now, error, stackTrace, logger.sessionLog);
}

// Resolves the folder, creates it and an empty session log, and prunes old logs. Throws when the
// folder or the file cannot be created.
void prepareFilesLocked(LoggerState &logger)
{
    const QString logDir = LogPaths::resolveLogDir(*logger.environment);
    if (!QDir().mkpath(logDir))
        throw FileSystemError(QStringLiteral("Cannot create the log folder"), logDir);
    const QString sessionLog =
        LogPaths::sessionLogPath(logDir, logger.clock->nowLocal(), logger.environment->processId());
    // Creating the file here turns an unwritable location into an exception that initLocked can
    // handle.
    QFile file(sessionLog);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw FileSystemError(QStringLiteral("Cannot create the session log: ") + file.errorString(), sessionLog);
    file.close();
    // The paths are stored only once both the folder and the file exist, and before the pruning,
    // which works on the stored folder.
    logger.logDir = logDir;
    logger.sessionLog = sessionLog;
    LogFolder::cleanupOldLogs(logger.logDir);
}

void initLocked(LoggerState &logger)
{
    if (logger.initialized)
        return;
    // Set before the file work, so a failed attempt is final and later init calls do not try
    // again.
    logger.initialized = true;
    try {
        prepareFilesLocked(logger);
    } catch (const std::exception &error) {
        // Pruning runs after the paths are stored, so an exception from it would otherwise leave
        // them set. After a failure the logger runs without a session log.
        logger.logDir.reset();
        logger.sessionLog.reset();
        qDebug().noquote() << QStringLiteral("logger init failed: ") + describeException(error);
    }
    // Created even when there is no session log, because writeLocked needs an output in either
    // case.
    logger.output.emplace(logger.sessionLog);
    writeLocked(logger, LogLevel::info, LogChannel::app, QStringLiteral("logger initialized"), {}, {});
    if (logger.sessionLog)
        writeLocked(logger, LogLevel::info, LogChannel::app, QStringLiteral("log file path=") + *logger.sessionLog, {},
                    {});
}

// Reads the whole source into memory, then writes through QSaveFile, which replaces the target
// only on commit. A failed or short write therefore leaves an existing target file as it was.
void copyFile(const QString &source, const QString &target)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read the log file: ") + input.errorString(), source);
    const QByteArray content = input.readAll();
    QSaveFile output(target);
    if (!output.open(QIODevice::WriteOnly) || output.write(content) != content.size() || !output.commit())
        throw FileSystemError(QStringLiteral("Cannot write the exported log: ") + output.errorString(), target);
}

} // namespace

void AppLogger::init()
{
    swallowFailures([] {
        const StateAccess access;
        if (!access.reentered())
            initLocked(state());
    });
}

void AppLogger::debug(LogChannel channel, const QString &message)
{
    log(LogLevel::debug, channel, message);
}

void AppLogger::info(LogChannel channel, const QString &message)
{
    log(LogLevel::info, channel, message);
}

void AppLogger::warn(LogChannel channel, const QString &message, const QString &error, const QString &stackTrace)
{
    log(LogLevel::warning, channel, message, error, stackTrace);
}

void AppLogger::error(LogChannel channel, const QString &message, const QString &error, const QString &stackTrace)
{
    log(LogLevel::error, channel, message, error, stackTrace);
}

void AppLogger::warn(LogChannel channel, const QString &message, const std::exception &error)
{
    // The description of the exception takes the place of the error text; no stack trace is
    // available on this path.
    log(LogLevel::warning, channel, message, describeException(error));
}

void AppLogger::error(LogChannel channel, const QString &message, const std::exception &error)
{
    log(LogLevel::error, channel, message, describeException(error));
}

void AppLogger::flush()
{
    swallowFailures([] {
        const StateAccess access;
        if (!access.reentered() && access->output)
            access->output->flush();
    });
}

void AppLogger::logGuardedError(const QString &error, const QString &stackTrace)
{
    errorWithCrashLog(LogChannel::app, QStringLiteral("unhandled error reached the guarded scope"), error,
                      stackTrace);
}

void AppLogger::errorWithCrashLog(LogChannel channel, const QString &message, const QString &error,
                                  const QString &stackTrace)
{
    swallowFailures([&] {
        const StateAccess access;
        if (access.reentered())
            return;
        // Both steps share one access, so no line from another thread comes between them. Before
        // init the first step writes nothing, but the crash log is still made.
        writeLocked(state(), LogLevel::error, channel, message, error, stackTrace);
        writeCrashLogLocked(state(), error, stackTrace);
    });
}

void AppLogger::registerToolkitHandlers()
{
    swallowFailures([] {
        std::shared_ptr<const Clock> clock;
        {
            // The block ends the access before install runs, so the mutex is free if installing
            // leads back into the logger. The copied pointer keeps the clock alive without the
            // lock.
            const StateAccess access;
            clock = access->clock;
        }
        ToolkitHandlers::install(std::move(clock));
    });
}

// Not wrapped in swallowFailures, so an exception from the copy reaches the caller; leaving the
// block releases the lock in that case too.
bool AppLogger::exportLog(const QString &targetPath)
{
    std::optional<QString> source;
    {
        const StateAccess access;
        if (access.reentered())
            return false;
        // Flushed first so that the latest lines are part of the copy.
        if (access->output)
            access->output->flush();
        // Old logs are pruned before the source is chosen, so the choice cannot fall on a file
        // that this same call then removes.
        LogFolder::cleanupOldLogs(access->logDir);
        source = LogFolder::resolveExportSource(access->logDir, access->sessionLog);
        if (!source || !QFile::exists(*source))
            return false;
        // Copied under the lock so that the session log does not grow halfway through the copy.
        copyFile(*source, targetPath);
    }
    return true;
}

QString AppLogger::logDirPath()
{
    const StateAccess access;
    if (access->logDir)
        return *access->logDir;
    // Before init, or after a failed one, the folder is worked out anew from the environment; it
    // is not created here, so it may not exist.
    return LogPaths::resolveLogDir(*access->environment);
}

std::optional<QString> AppLogger::logFilePath()
{
    const StateAccess access;
    return access->sessionLog;
}

std::optional<QString> AppLogger::dataDirOverride()
{
    const StateAccess access;
    return LogPaths::dataDirOverride(*access->environment);
}

void AppLogger::resetForTesting(std::shared_ptr<const Clock> clock, std::shared_ptr<const LogEnvironment> environment)
{
    // Done before the lock is taken, in line with registerToolkitHandlers, which also installs
    // without holding it.
    ToolkitHandlers::uninstall();
    const StateAccess access;
    LoggerState &logger = state();
    // From here on lines are dropped until init is called again, which then prepares a new session
    // log using the replaced clock and environment.
    logger.initialized = false;
    logger.logDir.reset();
    logger.sessionLog.reset();
    logger.output.reset();
    // A fresh writer forgets the last crash log, so the waiting time does not carry over from one
    // test to the next.
    logger.crashLogs = CrashLogWriter();
    logger.clock = clock ? std::move(clock) : std::make_shared<SystemClock>();
    logger.environment = environment ? std::move(environment) : std::make_shared<SystemLogEnvironment>();
}

} // namespace quorvel
