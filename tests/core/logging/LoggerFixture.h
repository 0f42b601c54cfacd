/*
 * Test support that cuts the logger off from the real machine: files go to a temporary folder, and
 * time, variables and process id come from objects the test can change. The constructor fills the
 * fake environment and clock, then resets the logger onto them. Both are shared pointers, so later
 * changes by a test reach the logger without another reset.
 */
#pragma once

#include "core/logging/AppLogger.h"
#include "core/logging/LogEnvironment.h"
#include "support/FixedClock.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>

namespace quorvel::test {

class FakeLogEnvironment final : public LogEnvironment
{
public:
    [[nodiscard]] QString variable(const char *name) const override
    {
        return variables.value(QByteArray(name));
    }
    [[nodiscard]] QString workingDirectory() const override { return working; }
    [[nodiscard]] QString tempDirectory() const override { return temp; }
    [[nodiscard]] qint64 processId() const override { return pid; }

    QHash<QByteArray, QString> variables;
    QString working;
    QString temp;
    qint64 pid = 4242;
};

// A private data folder, a stopped clock at 2025-01-31 09:45:01.123456 local time, and a logger
// reset to "process just started" that reads both. The logger is reset again on destruction.
class LoggerFixture
{
public:
    LoggerFixture()
        : clock(std::make_shared<FixedClock>()), environment(std::make_shared<FakeLogEnvironment>())
    {
        clock->setLocal(QDateTime(QDate(2025, 1, 31), QTime(9, 45, 1, 123)));
        // QTime stops at milliseconds, so the 456 microseconds are added separately.
        clock->advance(456);
        environment->variables.insert("FERL_DATA_DIR", path(QStringLiteral("data")));
        environment->working = path(QStringLiteral("work"));
        environment->temp = path(QStringLiteral("tmp"));
        // Only the temporary folder is created here; the data and work folders are left for the
        // logger or the test to make.
        QDir().mkpath(environment->temp);
        AppLogger::resetForTesting(clock, environment);
    }
    // The body runs before the members are destroyed, so the logger lets go while the folder still
    // exists.
    ~LoggerFixture() { AppLogger::resetForTesting(); }
    LoggerFixture(const LoggerFixture &) = delete;
    LoggerFixture &operator=(const LoggerFixture &) = delete;

    [[nodiscard]] QString root() const { return m_root.path(); }
    [[nodiscard]] QString path(const QString &relative) const { return m_root.filePath(relative); }
    [[nodiscard]] QString logsDir() const { return path(QStringLiteral("data/logs")); }

    [[nodiscard]] static QString readText(const QString &filePath)
    {
        // A file that can't be opened reads as empty text, so existence needs its own check.
        QFile file(filePath);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(file.readAll());
    }

    [[nodiscard]] static QStringList crashLogs(const QString &folder)
    {
        return QDir(folder).entryList({QStringLiteral("crash-*.log")}, QDir::Files, QDir::Name);
    }

    std::shared_ptr<FixedClock> clock;
    std::shared_ptr<FakeLogEnvironment> environment;

private:
    QTemporaryDir m_root;
};

} // namespace quorvel::test
