/*
 * Runs the logger against real files and compares what it wrote, usually through AppLogger and
 * sometimes by calling the formatter, file output, folder cleanup or throttle directly. QtTest
 * builds a new LoggerFixture before each test or data row and drops it afterwards, so rows share
 * no files or logger state. Tests move the fixture's clock by hand, which makes stamps and
 * intervals exact. The executable also starts itself as a child process for the cases where the
 * logger must survive until the process dies.
 */
#include "core/common/Errors.h"
#include "core/logging/AppLogger.h"
#include "core/logging/LogFileOutput.h"
#include "core/logging/LogFolder.h"
#include "core/logging/LogLineFormatter.h"
#include "core/logging/LoggerFixture.h"
#include "core/logging/RepeatedLineThrottle.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <optional>
#include <stdexcept>
#include <thread>
#include <vector>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

using namespace quorvel;
using namespace Qt::StringLiterals;
using test::LoggerFixture;

namespace {

// The fixture's starting time as it appears in log file names. It has whole seconds only, which is
// why two files can want the same name.
const QString firstStamp = QStringLiteral("20250131-094501");

// Data functions run before init() has created a fixture, and the root differs for every row, so
// the tables write "<root>" and the test fills it in here. The text is taken by value, leaving the
// fetched row as it was.
QString replaceRoot(QString text, const LoggerFixture &fixture)
{
    return text.replace(QStringLiteral("<root>"), fixture.root());
}

QStringList lines(const QString &text)
{
    // Dropping empty parts removes the piece after the final newline, so the size is the number of
    // lines written. Blank lines would go unnoticed.
    return text.split(u'\n', Qt::SkipEmptyParts);
}

// A failed check in here returns from this helper alone: the test is marked as failed, but the
// caller carries on.
void writeFile(const QString &path, const QByteArray &content)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(content), content.size());
}

void setModified(const QString &path, const QDateTime &time)
{
    QFile file(path);
    // ReadWrite keeps the content, where WriteOnly by itself would truncate the file. The file has
    // to be open for its time to be set.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// "name@day" gives the file a modification time on that day of January 2025, at noon.
void createLogFiles(const QString &folder, const QStringList &specs)
{
    for (const QString &spec : specs) {
        const QStringList parts = spec.split(u'@');
        const QString path = QDir(folder).filePath(parts.first());
        writeFile(path, parts.first().toUtf8());
        // Without "@day" the file keeps the time at which it was just created, so such names must
        // be ones whose order doesn't depend on modification time.
        if (parts.size() == 2)
            setModified(path, QDateTime(QDate(2025, 1, parts.at(1).toInt()), QTime(12, 0)));
    }
}

// The day is padded to two digits so that names sort in date order: day 3 with "ferl-" gives
// "ferl-20250103-120000.log".
QString stampedName(const QString &prefix, int day)
{
    return prefix + QStringLiteral("202501%1-120000.log").arg(day, 2, 10, QLatin1Char('0'));
}

// Both ends are included, and the oldest comes first: days 3 to 12 give ten names.
QStringList stampedNames(const QString &prefix, int firstDay, int lastDay)
{
    QStringList names;
    for (int day = firstDay; day <= lastDay; ++day)
        names << stampedName(prefix, day);
    return names;
}

// The child modes of this executable: each ends the process the hard way after the logger is up.
int runDyingChild(const char *mode)
{
#ifdef Q_OS_UNIX
    // The crash is intended, so the limit of zero keeps each run from leaving a core file behind.
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);
#endif
    // No resetForTesting() here: the child uses the real clock and environment, and finds its data
    // folder through the variable that the parent sets for it.
    AppLogger::init();
    AppLogger::registerToolkitHandlers();
    // The parent looks for this line in the crash log to see that the session log was attached.
    AppLogger::info(LogChannel::app, QStringLiteral("child running"));
    if (qstrcmp(mode, "fatal") == 0)
        qFatal("toolkit gave up");
    // An exception leaving a worker thread ends the process through std::terminate.
    std::thread([] { throw std::runtime_error("escaped every handler"); }).join();
    // A return from here would be a normal exit, which the parent's check for CrashExit rejects.
    return 0;
}

} // namespace

// Each private slot is a test. A slot ending in _data fills a table for the slot of the same name,
// which then runs once per row; init() and cleanup() surround every such run.
class TestAppLogger : public QObject
{
    Q_OBJECT

private:
    // Optional because the fixture can be neither copied nor assigned, yet must be built anew for
    // each run. It is empty while the _data functions execute, so they can't use fixture().
    std::optional<LoggerFixture> m_fixture;

    LoggerFixture &fixture() { return *m_fixture; }
    // Needs a successful AppLogger::init() first, since the path is dereferenced unchecked. The
    // file is read through a handle of its own, so the text holds just what the logger has already
    // passed on to the system.
    QString sessionText() const { return LoggerFixture::readText(*AppLogger::logFilePath()); }

private Q_SLOTS:
    void init() { m_fixture.emplace(); }
    // Destroying the fixture resets the logger and then removes the temporary folder with
    // everything the test wrote.
    void cleanup() { m_fixture.reset(); }

    void logFolderFollowsEnvironment_data()
    {
        QTest::addColumn<QString>("dataDir");
        QTest::addColumn<QString>("appData");
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("expectedLogDir");
        QTest::addColumn<QString>("expectedOverride");
        // The spaces and the tab must be gone from the override as well as from the log folder.
        // APPDATA is set too, so the row also shows that the data folder wins.
        QTest::newRow("data folder, trimmed") << QStringLiteral("  <root>/data \t") << QStringLiteral("<root>/appdata")
                                              << QString() << QStringLiteral("<root>/data/logs")
                                              << QStringLiteral("<root>/data");
        // A value of nothing but spaces counts as not set. APPDATA and HOME are both given, which
        // fixes their order: APPDATA first.
        QTest::newRow("blank data folder falls back to APPDATA")
            << QStringLiteral("   ") << QStringLiteral("<root>/appdata") << QStringLiteral("<root>/home")
            << QStringLiteral("<root>/appdata/Ferl/logs") << QString();
        // APPDATA ends in a slash here, and the result must still have a single one before "Ferl".
        QTest::newRow("no doubled separator") << QString() << QStringLiteral("<root>/appdata/") << QString()
                                              << QStringLiteral("<root>/appdata/Ferl/logs") << QString();
        // Under HOME the folder is the hidden ".ferl", not "Ferl" as under APPDATA.
        QTest::newRow("HOME without APPDATA") << QString() << QString() << QStringLiteral("<root>/home")
                                              << QStringLiteral("<root>/home/.ferl/logs") << QString();
        QTest::newRow("working folder last")
            << QString() << QString() << QString() << QStringLiteral("<root>/work/logs") << QString();
    }
    void logFolderFollowsEnvironment()
    {
        QFETCH(QString, dataDir);
        QFETCH(QString, appData);
        QFETCH(QString, home);
        QFETCH(QString, expectedLogDir);
        QFETCH(QString, expectedOverride);
        auto &variables = fixture().environment->variables;
        // The fixture has already set FERL_DATA_DIR. After this the row alone decides, and its
        // empty cells become variables with an empty value.
        variables.clear();
        variables.insert("FERL_DATA_DIR", replaceRoot(dataDir, fixture()));
        variables.insert("APPDATA", replaceRoot(appData, fixture()));
        variables.insert("HOME", replaceRoot(home, fixture()));
        const QString expected = replaceRoot(expectedLogDir, fixture());

        // An absent override is turned into empty text, so an empty cell in the table stands for
        // no override.
        QCOMPARE(AppLogger::dataDirOverride().value_or(QString()), replaceRoot(expectedOverride, fixture()));
        // The folder is asked for before and after init(), because it must be known without a
        // started logger and must not change when the logger starts.
        QCOMPARE(AppLogger::logDirPath(), expected);
        AppLogger::init();
        QCOMPARE(AppLogger::logDirPath(), expected);
        const QString sessionLog = AppLogger::logFilePath().value_or(QString());
        QCOMPARE(sessionLog, expected + QStringLiteral("/ferl-") + firstStamp + QStringLiteral(".log"));
        QVERIFY(QFileInfo::exists(sessionLog));
    }

    void linesHaveTheDocumentedForm()
    {
        // The expected text below opens with "logger initialized", so this line is dropped, not
        // kept and written later.
        AppLogger::info(LogChannel::app, QStringLiteral("before init goes nowhere"));
        AppLogger::init();
        AppLogger::init(); // a second call changes nothing
        // The clock stands at .123456; 456 + 544 microseconds make one full millisecond.
        fixture().clock->advance(544); // .124000: no microsecond digits
        AppLogger::warn(LogChannel::storage, QStringLiteral("labels box unavailable"), QStringLiteral("disk gone"),
                        QStringLiteral("#0 open\n#1 main"));
        AppLogger::debug(LogChannel::ui, QStringLiteral("debug stays out while verbose is off"));
        // One second and one microsecond on from 09:45:01.124000 gives 09:45:02.124001, so the
        // microsecond digits come back.
        fixture().clock->advance(1'000'001);
        // An exception object is accepted in place of text, and just its message reaches the file,
        // without a type name.
        AppLogger::error(LogChannel::update, QStringLiteral("download failed"),
                         ArgumentError(QStringLiteral("Invalid id: 7")));
        // A letter outside ASCII shows that the file is written as UTF-8.
        AppLogger::info(LogChannel::ui, QStringLiteral("Ж copied"));

        const QString path = *AppLogger::logFilePath();
        // The whole file is compared, so a stray, missing or reordered line fails. The error text
        // and the stack trace follow their line without a stamp of their own, and the debug line
        // is absent.
        const QString expected = QStringLiteral("2025-01-31T09:45:01.123456 [INFO] [app] logger initialized\n"
                                                "2025-01-31T09:45:01.123456 [INFO] [app] log file path=") +
                                 path +
                                 QStringLiteral("\n"
                                                "2025-01-31T09:45:01.124 [WARNING] [storage] labels box unavailable\n"
                                                "ERROR: disk gone\n"
                                                "#0 open\n#1 main\n"
                                                "2025-01-31T09:45:02.124001 [ERROR] [update] download failed\n"
                                                "ERROR: Invalid id: 7\n"
                                                "2025-01-31T09:45:02.124001 [INFO] [ui] ") +
                                 QString::fromUtf8("Ж copied\n");
        QCOMPARE(sessionText(), expected);
    }

    void timestampDigits_data()
    {
        QTest::addColumn<int>("millisecond");
        QTest::addColumn<int>("microsecond");
        QTest::addColumn<QString>("expected");
        // Milliseconds are printed with three digits even when they are zero; three more digits
        // follow only if the microseconds aren't zero.
        QTest::newRow("whole second") << 0 << 0 << QStringLiteral("2025-01-31T09:45:01.000");
        // The leading zeros matter: one microsecond must read .000001 and not .0001.
        QTest::newRow("one microsecond") << 0 << 1 << QStringLiteral("2025-01-31T09:45:01.000001");
        QTest::newRow("milliseconds only") << 120 << 0 << QStringLiteral("2025-01-31T09:45:01.120");
        // The largest fraction must stay within its second and not be rounded up to 09:45:02.
        QTest::newRow("both") << 999 << 999 << QStringLiteral("2025-01-31T09:45:01.999999");
    }
    void timestampDigits()
    {
        QFETCH(int, millisecond);
        QFETCH(int, microsecond);
        QFETCH(QString, expected);
        const QDateTime local(QDate(2025, 1, 31), QTime(9, 45, 1, millisecond));
        // The formatter takes microseconds since the epoch and prints local time, so the value is
        // built from a local date and the row holds in any time zone.
        QCOMPARE(LogLineFormatter::timestamp(local.toMSecsSinceEpoch() * 1000 + microsecond), expected);
    }

    void secondStartInTheSameSecondAddsProcessId()
    {
        // This is exactly the name the logger would choose at the fixture's starting time, so the
        // start below finds it taken.
        const QString earlier = fixture().logsDir() + QStringLiteral("/ferl-") + firstStamp + QStringLiteral(".log");
        // The fixture doesn't create the log folder, and writeFile() can't create parents.
        QVERIFY(QDir().mkpath(fixture().logsDir()));
        writeFile(earlier, "first session\n");

        AppLogger::init();
        // The suffix 4242 is the process id from FakeLogEnvironment.
        QCOMPARE(*AppLogger::logFilePath(),
                 fixture().logsDir() + QStringLiteral("/ferl-") + firstStamp + QStringLiteral("-4242.log"));
        // The earlier session's file must be neither appended to nor overwritten.
        QCOMPARE(LoggerFixture::readText(earlier), QStringLiteral("first session\n"));
    }

    void sizeLimit_data()
    {
        QTest::addColumn<qint64>("sizeAfterLine");
        QTest::addColumn<bool>("limitReached");
        QTest::addColumn<QString>("restOfFile");
        const QString marker = QString::fromLatin1(LogFileOutput::limitMarker) + u'\n';
        // At exactly 5 MiB the limit is not yet passed: the next line passes it and gets the marker.
        QTest::newRow("exactly 5 MiB") << qint64(5'242'880) << false
                                       << QStringLiteral("info after\n") + marker + QStringLiteral("error after\n");
        // 5 MiB is 5 * 1024 * 1024 = 5,242,880 bytes. One byte more and the filling line itself
        // passes the limit, so the marker follows it directly and "info after" is lost.
        QTest::newRow("one byte over") << qint64(5'242'881) << true << marker + QStringLiteral("error after\n");
    }
    void sizeLimit()
    {
        QFETCH(qint64, sizeAfterLine);
        QFETCH(bool, limitReached);
        QFETCH(QString, restOfFile);
        const QByteArray line = "2025-01-31T09:45:01.123 [INFO] [app] the line that fills the file\n";
        const QString path = fixture().path(QStringLiteral("session.log"));
        // Written before the output opens: the running size starts from the file's length.
        writeFile(path, QByteArray(sizeAfterLine - line.size(), 'x'));

        LogFileOutput output(path);
        // The padding was sized so that the file is exactly sizeAfterLine bytes long after this
        // write.
        output.write(LogLevel::info, line);
        QCOMPARE(output.limitReached(), limitReached);
        output.write(LogLevel::info, "info after\n");
        // In both rows the limit has been passed by now, so this warning is missing from the
        // expected text while the error after it is still written.
        output.write(LogLevel::warning, "warning after\n");
        output.write(LogLevel::error, "error after\n");
        QVERIFY(output.limitReached());

        // Read through another handle: the error line must already be out of the process.
        const QString text = LoggerFixture::readText(path);
        // Skips the padding. It is plain ASCII, so the byte count is also the position in the
        // decoded text.
        QCOMPARE(text.mid(sizeAfterLine - line.size()), QString::fromLatin1(line) + restOfFile);
    }

    void crashLogsAreRateLimited()
    {
        AppLogger::init();
        // This failure writes the first crash log, and the ten seconds are counted from it.
        AppLogger::logGuardedError(QStringLiteral("first failure"), QStringLiteral("#0 onClick"));
        fixture().clock->advance(3'000'000);
        AppLogger::logGuardedError(QStringLiteral("second failure"));
        fixture().clock->advance(6'999'999); // 9.999999 s after the first
        AppLogger::logGuardedError(QStringLiteral("third failure"));
        // The second and third failures came 3 s and 9.999999 s after the first, so neither got a
        // file.
        QCOMPARE(LoggerFixture::crashLogs(fixture().logsDir()),
                 QStringList{QStringLiteral("crash-") + firstStamp + QStringLiteral(".log")});

        // The fourth failure is only a microsecond after the third and still gets a file. The
        // interval therefore runs from the last crash log written, and failures without one don't
        // extend it.
        fixture().clock->advance(1); // exactly 10 s
        AppLogger::logGuardedError(QStringLiteral("fourth failure"));
        QCOMPARE(LoggerFixture::crashLogs(fixture().logsDir()).size(), 2);

        // Every failure still gets its error line.
        const QString session = sessionText();
        for (const char *failure : {"first", "second", "third", "fourth"})
            QVERIFY(session.contains(QStringLiteral("ERROR: ") + QString::fromLatin1(failure)));
        // The error text varies, but the headline is the same for each guarded failure, so it must
        // appear four times.
        QCOMPARE(session.count(QStringLiteral("[ERROR] [app] unhandled error reached the guarded scope")), 4);

        const QString crash = LoggerFixture::readText(fixture().logsDir() + QStringLiteral("/crash-") + firstStamp +
                                                      QStringLiteral(".log"));
        const QString header = QStringLiteral("Crash captured at 2025-01-31T09:45:01.123456\n"
                                              "Error: first failure\n"
                                              "Stack trace: #0 onClick\n"
                                              "--- session log ---\n");
        QVERIFY2(crash.startsWith(header), qPrintable(crash));
        // The rest is the session log as it stood when the crash was captured. It ends with the
        // failure's own lines, so the error has to be logged before the session log is copied.
        const QString sessionPart = crash.mid(header.size());
        QVERIFY(sessionPart.startsWith(QStringLiteral("2025-01-31T09:45:01.123456 [INFO] [app] logger initialized\n")));
        QVERIFY(sessionPart.endsWith(QStringLiteral("ERROR: first failure\n#0 onClick\n")));
    }

    void takenCrashLogNameGetsTheMillisecond()
    {
        // Seven milliseconds is a value whose digits show whether the suffix gets padded.
        fixture().clock->setLocal(QDateTime(QDate(2025, 1, 31), QTime(9, 45, 1, 7)));
        AppLogger::init();
        // Written after init(), which has created the log folder by then.
        writeFile(fixture().logsDir() + QStringLiteral("/crash-") + firstStamp + QStringLiteral(".log"), "older");
        AppLogger::logGuardedError(QStringLiteral("boom"));
        // The suffix is "-7", not "-007". It comes first in the list because names are sorted and
        // '-' comes before '.'.
        QCOMPARE(LoggerFixture::crashLogs(fixture().logsDir()),
                 (QStringList{QStringLiteral("crash-") + firstStamp + QStringLiteral("-7.log"),
                              QStringLiteral("crash-") + firstStamp + QStringLiteral(".log")}));
    }

    void uncreatableLogFolderStillRuns()
    {
        // A plain file can't have subfolders, so creating "logs" below this path fails on every
        // platform.
        const QString blocker = fixture().path(QStringLiteral("blocker"));
        writeFile(blocker, "a file where the data folder should be");
        fixture().environment->variables.insert("FERL_DATA_DIR", blocker);

        // The failure is reported as a debug message and init() returns normally. The test fails
        // if no message with this beginning arrives.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^logger init failed: ")));
        AppLogger::init();
        QVERIFY(!AppLogger::logFilePath());
        // The folder is still named after the failure, although there is no session log in it.
        QCOMPARE(AppLogger::logDirPath(), blocker + QStringLiteral("/logs"));

        // The next calls have no file to write to, and it is enough that they return without
        // throwing.
        AppLogger::info(LogChannel::app, QStringLiteral("goes nowhere"));
        AppLogger::error(LogChannel::storage, QStringLiteral("goes nowhere either"), QStringLiteral("why"));
        AppLogger::flush();
        AppLogger::logGuardedError(QStringLiteral("crash without a log folder"));

        // The crash log falls back to the temporary folder and has no session log to attach.
        const QString temp = fixture().environment->temp;
        const QStringList crashes = LoggerFixture::crashLogs(temp);
        QCOMPARE(crashes.size(), 1);
        const QString crash = LoggerFixture::readText(temp + u'/' + crashes.first());
        // No stack trace was passed, so its line is left out entirely, and nothing follows the
        // session log heading.
        QVERIFY(crash.endsWith(QStringLiteral("Error: crash without a log folder\n--- session log ---\n")));

        // Having no log to export is answered with false and no target file. A failed copy is a
        // different case and throws, as exportCopyFailureIsReported() shows.
        QVERIFY(!AppLogger::exportLog(fixture().path(QStringLiteral("export.log"))));
        QVERIFY(!QFileInfo::exists(fixture().path(QStringLiteral("export.log"))));
    }

    void pruning_data()
    {
        const QString ferl = QStringLiteral("ferl-");
        const QString crash = QStringLiteral("crash-");
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QStringList>("remaining");

        // Tenth newest session log is day 3: crash logs from before it go, one at the same time stays.
        QTest::newRow("twelve session logs")
            << stampedNames(ferl, 1, 12) + QStringList{stampedName(crash, 1), stampedName(crash, 2),
                                                       stampedName(crash, 3), stampedName(crash, 5)}
            << stampedNames(ferl, 3, 12) + QStringList{stampedName(crash, 3), stampedName(crash, 5)};
        // Day 1 is the tenth newest session log, so no crash log is too old. The limit of ten
        // crash logs applies instead, and days 1 to 5 of 15 go.
        QTest::newRow("ten session logs, fifteen crash logs")
            << stampedNames(ferl, 1, 10) + stampedNames(crash, 1, 15)
            << stampedNames(ferl, 1, 10) + stampedNames(crash, 6, 15);
        // Without a session log there is no age to compare with, and the limit of ten isn't
        // applied either: all twelve stay.
        QTest::newRow("no session log leaves crash logs alone")
            << stampedNames(crash, 1, 12) << stampedNames(crash, 1, 12);

        // Names with a suffix sort by modification time, whatever their stamp says.
        const QString recentSuffixed = QStringLiteral("ferl-20200101-000000-4242.log");
        // Ten plain logs and this one make eleven. Its modification on day 30 makes it the newest
        // despite the stamp from 2020, so day 10 goes.
        QTest::newRow("suffixed session log modified recently")
            << stampedNames(ferl, 10, 19) + QStringList{recentSuffixed + QStringLiteral("@30")}
            << stampedNames(ferl, 11, 19) + QStringList{recentSuffixed};
        const QString oldSuffixed = QStringLiteral("ferl-20300101-000000-4242.log");
        // The reverse case: the stamp says 2030, but the modification on day 1 makes it the oldest
        // of eleven.
        QTest::newRow("suffixed session log modified long ago")
            << stampedNames(ferl, 10, 19) + QStringList{oldSuffixed + QStringLiteral("@1")}
            << stampedNames(ferl, 10, 19);
        const QStringList strangers{QStringLiteral("notes.txt"), QStringLiteral("ferl-settings.json"),
                                    QStringLiteral("crash.log")};
        // Eleven session logs leave day 2 as the tenth newest, so the crash log of day 1 goes as
        // well. The three other names resemble logs but are neither counted nor removed.
        QTest::newRow("other files are not logs") << stampedNames(ferl, 1, 11) + strangers + stampedNames(crash, 1, 1)
                                                  << stampedNames(ferl, 2, 11) + strangers;
        // The name has the right start and ending but no readable stamp. Modified on day 20, it
        // ranks as the newest, and day 1 is the eleventh.
        QTest::newRow("unparsable stamp sorts by modification time")
            << stampedNames(ferl, 1, 10) + QStringList{QStringLiteral("ferl-garbled.log@20")}
            << stampedNames(ferl, 2, 10) + QStringList{QStringLiteral("ferl-garbled.log")};
    }
    void pruning()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, remaining);
        // AppLogger::init() isn't called here, so the folder holds nothing but the row's files.
        const QString folder = fixture().path(QStringLiteral("logs"));
        QVERIFY(QDir().mkpath(folder));
        createLogFiles(folder, files);

        LogFolder::cleanupOldLogs(folder);

        // The folder is listed by name, while the rows are grouped by kind.
        remaining.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), remaining);
    }

    void exportChoosesTheMostRelevantLog_data()
    {
        QTest::addColumn<QStringList>("crashLogs"); // "name@seconds after the session log's modification"
        QTest::addColumn<QString>("expectedSource");
        // An empty source stands for the session log itself.
        QTest::newRow("no crash log") << QStringList{} << QString();
        // The stamp in the name is a day before the session's, so this crash log can be chosen
        // only for its modification time.
        QTest::newRow("newer crash log") << QStringList{QStringLiteral("crash-20250130-100000.log@60")}
                                         << QStringLiteral("crash-20250130-100000.log");
        QTest::newRow("older crash log") << QStringList{QStringLiteral("crash-20250130-100000.log@-60")} << QString();
        // A crash log has to be strictly newer; on a tie the session log is exported.
        QTest::newRow("same time") << QStringList{QStringLiteral("crash-20250130-100000.log@0")} << QString();
        // The first was modified 30 seconds later than the second, although its name is an hour
        // earlier.
        QTest::newRow("latest by modification, not by name")
            << QStringList{QStringLiteral("crash-20250130-100000.log@90"), QStringLiteral("crash-20250130-110000.log@30")}
            << QStringLiteral("crash-20250130-100000.log");
    }
    void exportChoosesTheMostRelevantLog()
    {
        QFETCH(QStringList, crashLogs);
        QFETCH(QString, expectedSource);
        AppLogger::init();
        AppLogger::info(LogChannel::ui, QStringLiteral("last line before export"));
        const QString session = *AppLogger::logFilePath();
        const QDateTime sessionTime(QDate(2025, 1, 31), QTime(10, 0));
        // Set after the last logged line, because another write would move the modification time
        // again.
        setModified(session, sessionTime);
        for (const QString &spec : crashLogs) {
            const QStringList parts = spec.split(u'@');
            const QString path = fixture().logsDir() + u'/' + parts.first();
            // Each crash log contains its own name, so the exported text tells which file was
            // copied.
            writeFile(path, parts.first().toUtf8());
            setModified(path, sessionTime.addSecs(parts.at(1).toInt()));
        }
        const QString target = fixture().path(QStringLiteral("export.log"));
        // The target already exists, so the export has to replace it and leave none of the old
        // text.
        writeFile(target, "stale export");

        QVERIFY(AppLogger::exportLog(target));

        const QString expected =
            expectedSource.isEmpty() ? LoggerFixture::readText(session) : expectedSource;
        QCOMPARE(LoggerFixture::readText(target), expected);
        // readText() returns empty text for a file it can't open, so two failed reads would
        // compare as equal. This makes sure that the expected text has real content.
        QVERIFY(expected.contains(expectedSource.isEmpty() ? QStringLiteral("last line before export") : expectedSource));
    }

    void exportCopyFailureIsReported()
    {
        AppLogger::init();
        // The parent folders don't exist, and the export isn't expected to create them.
        const QString target = fixture().path(QStringLiteral("missing/folder/export.log"));
        QVERIFY_THROWS_EXCEPTION(FileSystemError, AppLogger::exportLog(target));
        // The check above proves that the call throws, so this second call can't slip past the
        // catch block. It is made to look at the path carried by the error.
        try {
            AppLogger::exportLog(target);
        } catch (const FileSystemError &error) {
            QCOMPARE(error.path(), target);
        }
        // The logger stays usable after the failure.
        AppLogger::info(LogChannel::app, QStringLiteral("after failed export"));
        QVERIFY(sessionText().contains(QStringLiteral("after failed export")));
    }

    void toolkitMessagesReachTheLog()
    {
        AppLogger::init();
        AppLogger::registerToolkitHandlers();
        AppLogger::registerToolkitHandlers(); // twice must not chain the handler to itself

        // ignoreMessage is satisfied only when the handler that was there before still sees the message.
        QTest::ignoreMessage(QtWarningMsg, "layout is odd");
        QTest::ignoreMessage(QtCriticalMsg, "painter not active");
        qWarning("layout is odd");
        qCritical("painter not active");
        qDebug("debug noise stays out");

        const QStringList written = lines(sessionText());
        // Two lines from init(), one for the warning and two for the critical message, whose text
        // goes on an "ERROR: " line of its own. The debug message adds none.
        QCOMPARE(written.size(), 5);
        QVERIFY(written.at(2).endsWith(QStringLiteral(" [WARNING] [app] toolkit warning: layout is odd")));
        QVERIFY(written.at(3).endsWith(QStringLiteral(" [ERROR] [app] toolkit error")));
        QCOMPARE(written.at(4), QStringLiteral("ERROR: painter not active"));
        // A critical message is logged as an error but, unlike a fatal one, leaves no crash log.
        QVERIFY(LoggerFixture::crashLogs(fixture().logsDir()).isEmpty());

        // After the reset the hook is gone: messages no longer reach the file.
        const QString path = *AppLogger::logFilePath();
        AppLogger::resetForTesting(fixture().clock, fixture().environment);
        QTest::ignoreMessage(QtWarningMsg, "after reset");
        qWarning("after reset");
        QVERIFY(!LoggerFixture::readText(path).contains(QStringLiteral("after reset")));
    }

    // Events are "key@milliseconds"; what each writes is a comma-separated list of "key" for the line itself and
    // "key*N" for a line standing for N occurrences. The interval is five seconds.
    void repeatedLinesAreCounted_data()
    {
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QStringList>("written");
        // The first line is written at 0 ms and three more are held back. The one at 5000 ms ends
        // the interval and stands for itself and those three, hence 4.
        QTest::newRow("first at once, the rest counted until the interval ends")
            << QStringList{u"a@0"_s, u"a@1000"_s, u"a@2000"_s, u"a@3000"_s, u"a@5000"_s}
            << QStringList{u"a"_s, {}, {}, {}, u"a*4"_s};
        // Writing the count at 5000 ms starts a new interval. The lines at 6000 and 9999 ms are
        // held back, and the one at 10000 ms brings them out as 3.
        QTest::newRow("at most one line per interval")
            << QStringList{u"a@0"_s, u"a@1000"_s, u"a@5000"_s, u"a@6000"_s, u"a@9999"_s, u"a@10000"_s}
            << QStringList{u"a"_s, {}, u"a*2"_s, {}, {}, u"a*3"_s};
        // Nothing was held back in between, so the count is 1 and the line appears without a
        // number.
        QTest::newRow("a line that came back after a quiet while is itself again")
            << QStringList{u"a@0"_s, u"a@60000"_s} << QStringList{u"a"_s, u"a"_s};
        // The line b arrives after a's interval has ended and releases the two held lines before
        // itself. That count at 7000 ms opens a new interval for a, so a at 7100 ms is held back
        // again.
        QTest::newRow("a burst that stopped is counted with the next line after its interval")
            << QStringList{u"a@0"_s, u"a@100"_s, u"a@200"_s, u"b@7000"_s, u"a@7100"_s}
            << QStringList{u"a"_s, {}, {}, u"a*2,b"_s, {}};
        // Each key has an interval of its own: b is written at once during a's interval, and the
        // second b is then held back.
        QTest::newRow("other lines are not held back")
            << QStringList{u"a@0"_s, u"b@1"_s, u"a@2"_s, u"b@3"_s} << QStringList{u"a"_s, u"b"_s, {}, {}};
    }
    void repeatedLinesAreCounted()
    {
        QFETCH(QStringList, events);
        QFETCH(QStringList, written);
        RepeatedLineThrottle throttle;
        for (qsizetype i = 0; i < events.size(); ++i) {
            const QString key = events.at(i).section(u'@', 0, 0);
            // The events are in milliseconds, but the throttle counts in microseconds.
            const qint64 now = events.at(i).section(u'@', 1).toLongLong() * 1000;
            QStringList released;
            // One admitted line can release several, such as an older count followed by the line
            // itself, so the order is checked too.
            for (const auto &release : throttle.admit(key, now))
                released.append(release.occurrences == 1 ? release.key
                                                         : release.key + u'*' + QString::number(release.occurrences));
            QCOMPARE(released.join(u','), written.at(i));
        }
    }

    // A warning raised on every frame: one line, then one count after the interval, by the logger's clock.
    void repeatedToolkitWarningIsWrittenOncePerInterval()
    {
        AppLogger::init();
        AppLogger::registerToolkitHandlers();
        // 40 frames of 10 ms take 0.4 s, well inside the five seconds: the first warning is
        // written and 39 are held back.
        for (int frame = 0; frame < 40; ++frame) {
            // Needed for each frame, because holding a line back affects the log file alone and
            // the earlier message handler still sees all 40.
            QTest::ignoreMessage(QtWarningMsg, "frame skipped");
            qWarning("frame skipped");
            fixture().clock->advance(10'000);
        }
        // The same words as an error are a line of their own.
        QTest::ignoreMessage(QtCriticalMsg, "frame skipped");
        qCritical("frame skipped");
        // The clock is now 5.4 s past the first warning, so the next one ends its interval and is
        // counted with the 39 held back, which gives 40.
        fixture().clock->advance(RepeatedLineThrottle::defaultIntervalMicroseconds);
        QTest::ignoreMessage(QtWarningMsg, "frame skipped");
        qWarning("frame skipped");

        // Skips the two lines that init() writes.
        const QStringList written = lines(sessionText()).mid(2);
        QCOMPARE(written.size(), 4);
        QVERIFY(written.at(0).endsWith(u" [WARNING] [app] toolkit warning: frame skipped"_s));
        QVERIFY(written.at(1).endsWith(u" [ERROR] [app] toolkit error"_s));
        QCOMPARE(written.at(2), u"ERROR: frame skipped"_s);
        QVERIFY2(written.at(3).endsWith(u" [WARNING] [app] toolkit warning: frame skipped (repeated 40 times)"_s),
                 qPrintable(written.at(3)));
    }

    void linesFromManyThreadsStayWhole()
    {
        AppLogger::init();
        constexpr int threadCount = 4;
        constexpr int linesPerThread = 500;
        std::vector<std::thread> threads;
        for (int thread = 0; thread < threadCount; ++thread) {
            // The thread number is captured by value, because the loop variable changes while the
            // threads are running.
            threads.emplace_back([thread] {
                for (int line = 0; line < linesPerThread; ++line)
                    AppLogger::warn(LogChannel::network, QStringLiteral("thread %1 line %2").arg(thread).arg(line),
                                    QStringLiteral("detail %1").arg(line));
            });
        }
        // All writers must have finished before the file is read.
        for (std::thread &thread : threads)
            thread.join();

        const QStringList written = lines(sessionText()).mid(2);
        // Each warning is a headline plus a detail line: 4 * 500 * 2 = 4000. A lost or split line
        // changes the count or fails a match below.
        QCOMPARE(written.size(), threadCount * linesPerThread * 2);
        // Anchored at both ends, so a headline with part of another thread's line in it doesn't
        // match.
        const QRegularExpression header(QStringLiteral(R"(^\S+ \[WARNING\] \[network\] thread (\d) line (\d+)$)"));
        for (qsizetype i = 0; i < written.size(); i += 2) {
            const auto match = header.match(written.at(i));
            QVERIFY2(match.hasMatch(), qPrintable(written.at(i)));
            // The detail must directly follow the headline with the same line number, so the two
            // lines have to be written as one unit. The order between threads is left open.
            QCOMPARE(written.at(i + 1), QStringLiteral("ERROR: detail ") + match.captured(2));
        }
    }

    void processEndingErrorsLeaveACrashLog_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("errorLine");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("fatal toolkit message")
            << QStringLiteral("fatal") << QStringLiteral("[ERROR] [app] toolkit fatal error")
            << QStringLiteral("toolkit gave up");
        // The child treats any mode other than "fatal" as this case, so the word itself isn't
        // checked there.
        QTest::newRow("exception reaching terminate")
            << QStringLiteral("terminate") << QStringLiteral("[ERROR] [app] unhandled platform error")
            << QStringLiteral("escaped every handler");
    }
    void processEndingErrorsLeaveACrashLog()
    {
        QFETCH(QString, mode);
        QFETCH(QString, errorLine);
        QFETCH(QString, errorText);
        QProcess child;
        // Starts from the parent's environment, so the child keeps whatever it needs to run, and
        // changes just the data folder.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("FERL_DATA_DIR"), fixture().path(QStringLiteral("data")));
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--dying-child"), mode});
        QVERIFY(child.waitForFinished(60'000));
        // The logger records the error but must not turn the death of the process into a normal
        // exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);

        const QStringList crashes = LoggerFixture::crashLogs(fixture().logsDir());
        // A single crash log is expected, even though the process ends in the middle of handling
        // the error. The child's clock is real, so its name can't be predicted and is taken from
        // the listing.
        QCOMPARE(crashes.size(), 1);
        const QString crash = LoggerFixture::readText(fixture().logsDir() + u'/' + crashes.first());
        // The line break in front ties the match to the crash header, where "Error: " starts a
        // line; the attached session log spells it "ERROR: ".
        QVERIFY2(crash.contains(QStringLiteral("\nError: ") + errorText + u'\n'), qPrintable(crash));
        QVERIFY(crash.contains(QStringLiteral("[INFO] [app] child running")));
        QVERIFY(crash.contains(errorLine));
    }
};

int main(int argc, char *argv[])
{
    // Checked before QtTest sees the arguments, since it would reject the unknown option. The
    // count of 3 is the program name, the option and the mode.
    if (argc == 3 && qstrcmp(argv[1], "--dying-child") == 0) {
        QCoreApplication app(argc, argv);
        return runDyingChild(argv[2]);
    }
    // The tests need an application object as well: the path used to start the child comes from
    // it.
    QCoreApplication app(argc, argv);
    TestAppLogger test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_app_logger.moc"
