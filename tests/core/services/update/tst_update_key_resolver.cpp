/*
 * Checks where the update key comes from and which update addresses result from given settings.
 * Each key test builds a throwaway folder tree, points the environment variables into it, writes
 * secrets.yaml files and then runs a new resolver to completion with QCoro::waitFor. The key tests
 * compare the returned key with the expected one, and some also read the log to see which source
 * was reported and that no key text leaked into it. The endpoint tests need no files: they compare
 * the resolved address list with the expected one.
 */
#include "LogTail.h"
#include "ScopedEnv.h"

#include "core/services/update/UpdateEndpoints.h"
#include "core/services/update/UpdateKeyResolver.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace quorvel;
using namespace quorvel::test;

namespace {

// Expected result whenever no file supplies a usable key. It differs from every key the tests
// write, so a comparison shows which source won.
const QString buildToken = QStringLiteral("build_token_0123456789abcdef0123456789abcdef01");

// Powers of two, so one int can hold a set of places, and each value also serves as the number in
// that place's test key.
enum Place { cwd = 1, exe = 2, appData = 4, localAppData = 8, home = 16 };

} // namespace

class TestUpdateKeyResolver : public QObject
{
    Q_OBJECT

private:
    // Lives for the whole run because the logger is set up on it once, while m_root is replaced
    // for each test.
    QTemporaryDir m_dataDir;
    std::unique_ptr<QTemporaryDir> m_root;

    [[nodiscard]] QString folder(Place place) const
    {
        switch (place) {
        case cwd: return m_root->filePath(QStringLiteral("cwd"));
        case exe: return m_root->filePath(QStringLiteral("exe"));
        case appData: return m_root->filePath(QStringLiteral("roaming"));
        case localAppData: return m_root->filePath(QStringLiteral("local"));
        case home: return m_root->filePath(QStringLiteral("home"));
        }
        return {};
    }

    // Where each place keeps its secrets.yaml.
    [[nodiscard]] QString secretsPath(Place place) const
    {
        switch (place) {
        case appData:
        case localAppData: return folder(place) + QStringLiteral("/Ferl/secrets.yaml");
        case home: return folder(place) + QStringLiteral("/.ferl/secrets.yaml");
        default: return folder(place) + QStringLiteral("/secrets.yaml");
        }
    }

    // Creates missing parent folders first. The file closes when the function returns, so its
    // content is on disk before a resolver reads it. QVERIFY needs a void function because it
    // returns early on failure.
    static void write(const QString &path, const QByteArray &content)
    {
        QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Only the first two places are passed in, in search order; the other places reach the
    // resolver through environment variables.
    [[nodiscard]] UpdateKeyResolver resolver() const
    {
        return UpdateKeyResolver(buildToken, {folder(cwd), folder(exe)});
    }

    void pointEnvironmentAtRoot(ScopedEnv &env, bool withAppData = true) const
    {
        // Cleared so that a value from the machine running the tests cannot replace the normal
        // search.
        env.unset("FERL_SECRETS_PATH");
        if (withAppData)
            env.set("APPDATA", folder(appData).toUtf8());
        else
            env.unset("APPDATA");
        env.set("LOCALAPPDATA", folder(localAppData).toUtf8()).set("HOME", folder(home).toUtf8());
    }

private Q_SLOTS:
    void initTestCase() { LogTail::initLogger(m_dataDir.path()); }
    // Qt Test calls this before every test function and every data row, so files from one row
    // can't satisfy the next.
    void init() { m_root = std::make_unique<QTemporaryDir>(); }

    void searchOrder_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<bool>("appDataSet");
        QTest::addColumn<QString>("key");
        QTest::newRow("current folder first") << int(cwd | exe | appData | localAppData | home) << true
                                              << QStringLiteral("key-1");
        QTest::newRow("then the executable's folder") << int(exe | appData | home) << true << QStringLiteral("key-2");
        QTest::newRow("then APPDATA") << int(appData | localAppData | home) << true << QStringLiteral("key-4");
        QTest::newRow("LOCALAPPDATA when APPDATA is unset") << int(localAppData | home) << false
                                                            << QStringLiteral("key-8");
        // Same files as the row above (8 + 16 = 24), but APPDATA now points to a folder without a
        // secrets file. The expected key moves from key-8 to key-16: LOCALAPPDATA stands in for an
        // unset APPDATA, not for a missing file.
        QTest::newRow("LOCALAPPDATA unused when APPDATA is set") << int(localAppData | home) << true
                                                                 << QStringLiteral("key-16");
        QTest::newRow("then HOME") << int(home) << true << QStringLiteral("key-16");
        QTest::newRow("nowhere: the build token") << 0 << true << buildToken;
    }
    void searchOrder()
    {
        QFETCH(int, present);
        QFETCH(bool, appDataSet);
        QFETCH(QString, key);
        ScopedEnv env;
        pointEnvironmentAtRoot(env, appDataSet);
        // Each present place gets a key naming itself. For the second row the mask is 2 + 4 + 16 =
        // 22, so key-2, key-4 and key-16 are written and key-2 must win.
        for (Place place : {cwd, exe, appData, localAppData, home}) {
            if (present & place)
                write(secretsPath(place), "updates:\n  key: key-" + QByteArray::number(int(place)) + "\n");
        }
        QCOMPARE(QCoro::waitFor(resolver().resolve()), key);
    }

    void explicitPathIsTheOnlyPlaceLooked()
    {
        ScopedEnv env;
        pointEnvironmentAtRoot(env);
        write(secretsPath(cwd), "updates:\n  key: from-cwd\n");
        const QString explicitFile = m_root->filePath(QStringLiteral("elsewhere/my-secrets.yaml"));

        env.set("FERL_SECRETS_PATH", explicitFile.toUtf8());
        LogTail log;
        // The explicit file does not exist yet, and the key in the current folder must not be used
        // instead.
        QCOMPARE(QCoro::waitFor(resolver().resolve()), buildToken);
        QVERIFY(log.contains(QStringLiteral("[INFO] [app] update key resolved from define")));
        // A missing file is an ordinary case and must not be reported as a failed read.
        QVERIFY(!log.contains(QStringLiteral("update key read failed")));

        write(explicitFile, "updates:\n  key: from-explicit\n");
        log.mark();
        QCOMPARE(QCoro::waitFor(resolver().resolve()), QStringLiteral("from-explicit"));
        QVERIFY(log.contains(QStringLiteral("[INFO] [app] update key loaded from secrets.yaml")));

        // A value of only spaces counts as unset, so the normal search resumes and finds the
        // current folder's file.
        env.set("FERL_SECRETS_PATH", "   ");
        QCOMPARE(QCoro::waitFor(resolver().resolve()), QStringLiteral("from-cwd"));
        // The prefix covers both keys written here. The expected messages have a space after
        // "from", so they do not match it.
        QVERIFY(!log.contains(QStringLiteral("from-")));
    }

    void fileContents_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("warned");
        QTest::newRow("trimmed") << QByteArray("updates:\n  key: '  abc-123  '\n") << QStringLiteral("abc-123") << false;
        QTest::newRow("plain text") << QByteArray("other: 1\nupdates:\n  key: ferl_abc\n") << QStringLiteral("ferl_abc")
                                    << false;
        QTest::newRow("quoted true is text") << QByteArray("updates:\n  key: 'true'\n") << QStringLiteral("true") << false;
        // Unquoted scalars that YAML reads as a number or boolean are rejected, whereas the quoted
        // form above is accepted.
        QTest::newRow("number is not text") << QByteArray("updates:\n  key: 12345\n") << buildToken << false;
        QTest::newRow("boolean is not text") << QByteArray("updates:\n  key: true\n") << buildToken << false;
        QTest::newRow("blank key") << QByteArray("updates:\n  key: '   '\n") << buildToken << false;
        QTest::newRow("key is a list") << QByteArray("updates: {key: [1, 2]}\n") << buildToken << false;
        QTest::newRow("updates is text") << QByteArray("updates: abc\n") << buildToken << false;
        QTest::newRow("top level is a list") << QByteArray("- updates\n- key\n") << buildToken << false;
        QTest::newRow("empty file") << QByteArray() << buildToken << false;
        // The brace is never closed, so parsing itself fails. This is the only row that expects a
        // warning; valid YAML of the wrong shape falls back quietly.
        QTest::newRow("broken yaml") << QByteArray("updates: {key: abc\n") << buildToken << true;
    }
    void fileContents()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(bool, warned);
        ScopedEnv env;
        pointEnvironmentAtRoot(env);
        write(secretsPath(cwd), content);
        LogTail log;

        QCOMPARE(QCoro::waitFor(resolver().resolve()), key);

        QCOMPARE(log.contains(QStringLiteral("[WARNING] [app] update key read failed")), warned);
        // The expected key tells which source must be logged, and exactly one of the two source
        // messages may appear.
        const bool fromFile = key != buildToken;
        QCOMPARE(log.contains(QStringLiteral("update key loaded from secrets.yaml")), fromFile);
        QCOMPARE(log.contains(QStringLiteral("update key resolved from define")), !fromFile);
        if (fromFile)
            QVERIFY(!log.contains(key));
        QVERIFY(!log.contains(buildToken));
    }

    void endpoints_data()
    {
        QTest::addColumn<QString>("overrideUrl");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QStringList>("bases");
        const QString a = QStringLiteral("https://a.example/v1/apps/ferl");
        const QString b = QStringLiteral("https://b.example/v1/apps/ferl");
        const QString own = QStringLiteral("http://localhost:8080/v1/apps/ferl");
        QTest::newRow("built-in pair") << QString() << a << b << QStringList{a, b};
        // The surrounding spaces must be trimmed, and neither built-in address may remain as a
        // fallback.
        QTest::newRow("override replaces both") << QStringLiteral("  ") + own + QStringLiteral(" ") << a << b
                                                << QStringList{own};
        QTest::newRow("blank override ignored") << QStringLiteral("   ") << a << b << QStringList{a, b};
        // Empty addresses are left out, giving an empty list and not one holding empty strings.
        QTest::newRow("build without addresses") << QString() << QString() << QString() << QStringList{};
    }
    void endpoints()
    {
        QFETCH(QString, overrideUrl);
        QFETCH(QString, primary);
        QFETCH(QString, fallback);
        QFETCH(QStringList, bases);
        QCOMPARE(UpdateEndpoints::resolve(overrideUrl, primary, fallback).all(), bases);
    }

    void environmentOverrideIsRead()
    {
        ScopedEnv env;
        env.set("FERL_UPDATES_URL", " http://127.0.0.1:9/v1/apps/ferl ");
        // Without arguments the override comes from the environment variable set above, and it is
        // trimmed in the same way.
        const UpdateEndpoints endpoints = UpdateEndpoints::resolve();
        QCOMPARE(endpoints.primary, QStringLiteral("http://127.0.0.1:9/v1/apps/ferl"));
        QVERIFY(endpoints.fallbacks.isEmpty());
    }
};

// Supplies a main with a QCoreApplication, enough for the event loop waitFor uses, without needing
// a display. The moc include below is required because the Q_OBJECT class is defined in a source
// file.
QTEST_GUILESS_MAIN(TestUpdateKeyResolver)
#include "tst_update_key_resolver.moc"
