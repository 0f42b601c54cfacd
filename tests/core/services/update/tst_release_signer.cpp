/*
 * Runs the release signing tool as a separate process and hands what it prints to the program's
 * own update code, so a difference in format between the two fails a test. The first slot makes a
 * key pair that later slots use, so they depend on it having run. Signed output then goes straight
 * to the verifier, or through a local HTTP server to the checker and its download. Another test
 * reads the Inno Setup script, the resource template and the README as text and compares the
 * names, paths and switches they state.
 */
#include "LogTail.h"
#include "UpdateServerFixture.h"

#include "core/services/update/ReleaseAsset.h"
#include "core/services/update/ReleaseSignature.h"
#include "core/services/update/UpdateChecker.h"
#include "core/services/update/UpdateDownloadsFolder.h"
#include "core/services/update/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace quorvel;
using namespace quorvel::test;
using namespace std::chrono_literals;

namespace {

// Result of one run of the tool. The exit code stays -1 when the tool did not start, ran out of
// time or crashed, which keeps those cases apart from the 1 that the tests expect for a refusal.
struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    [[nodiscard]] QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

// Blocks until the tool ends, then collects both output channels. The arguments go to the process
// as a list with no shell in between, so a name with a space or a version with a line break
// reaches the tool unchanged.
ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(QUORVEL_RELEASE_SIGNER), arguments);
    ToolRun run;
    // False covers a failed start as well as the time limit. The output stays empty in both cases,
    // and the QProcess destructor kills a tool that is still running.
    if (!tool.waitForFinished(60'000))
        return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
}

QString sourceFile(const QString &relative)
{
    return QDir(QStringLiteral(QUORVEL_SOURCE_DIR)).filePath(relative);
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// One section of an Inno Setup script as its lines, comments and blank lines left out.
QStringList scriptSection(const QString &script, const QString &name)
{
    QStringList lines;
    bool inside = false;
    for (const QString &raw : script.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // For [Setup], seven characters long, mid(1, 5) gives Setup. Another header turns the
            // flag off again, and a section that appears twice contributes the lines of both
            // parts.
            inside = line.mid(1, line.size() - 2).compare(name, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (inside)
            lines.append(line);
    }
    return lines;
}

QString setupValue(const QString &script, const QString &key)
{
    for (const QString &line : scriptSection(script, QStringLiteral("Setup"))) {
        // Splitting at the first equals sign keeps later ones in the value: A=b=c has the key A
        // and the value b=c. Position 0 would be a line without a key and is skipped.
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0 && line.left(equals).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

} // namespace

// The maker's tool and the program must agree on every byte: what the tool signs, the checker
// accepts, and the installer it lists downloads and verifies.
class TestReleaseSigner : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;
    QTemporaryDir m_work;
    // Both are filled by initTestCase(): the path of the private key for the tool, and the public
    // half in hexadecimal for the verifier and the checker.
    QString m_keyFile;
    QString m_publicKey;

    // The QFile destructor closes the file before the caller gets the path, so the tool started
    // next reads the complete content. A name used twice replaces the earlier file.
    [[nodiscard]] QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_work.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private Q_SLOTS:
    // Qt Test runs this slot before the others and skips them when it fails, so they may take the
    // key for granted.
    void initTestCase()
    {
        LogTail::initLogger(m_dataDir.path());
        m_keyFile = m_work.filePath(QStringLiteral("release.key"));
        const ToolRun keygen = runTool({QStringLiteral("keygen"), QStringLiteral("--key"), m_keyFile});
        QVERIFY2(keygen.exitCode == 0, keygen.err.constData());
        m_publicKey = keygen.json().value(QStringLiteral("publicKey")).toString();
        QCOMPARE(m_publicKey.size(), 64);
        QCOMPARE(keygen.json().value(QStringLiteral("fingerprint")).toString(),
                 releaseKeyFingerprint(QByteArray::fromHex(m_publicKey.toLatin1())));
        QCOMPARE(QFile::permissions(m_keyFile) & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
    }

    void signatureOutputVerifies()
    {
        const FakeInstaller exe = FakeInstaller::make(QStringLiteral("Ferl-Setup-1.5.0.exe"), 4096);
        const FakeInstaller msix = FakeInstaller::make(QStringLiteral("ferl-setup.msix"), 100, 'm');
        // The version goes in with a leading v, and the verifier is asked for 1.5.0+12 without it.
        // The two spellings have to count as one version, with the build number 12 still part of
        // it.
        const ToolRun sign = runTool({QStringLiteral("sign"), QStringLiteral("--key"), m_keyFile, QStringLiteral("--version"),
                                      QStringLiteral("v1.5.0+12"), QStringLiteral("--signature-only"),
                                      writeFile(exe.name, exe.bytes), writeFile(msix.name, msix.bytes)});
        QVERIFY2(sign.exitCode == 0, sign.err.constData());

        const SignedFiles files = verifyReleaseSignature(sign.json(), QStringLiteral("1.5.0+12"), {m_publicKey});

        QCOMPARE(files.size(), 2);
        QCOMPARE(files.value(exe.name), (SignedFile{exe.sha256(), 4096}));
        QCOMPARE(files.value(msix.name), (SignedFile{msix.sha256(), 100}));
    }

    void serverAnswerIsAcceptedAndItsInstallerDownloads()
    {
        UpdateServerFixture server;
        QVERIFY(server.start());
        const FakeInstaller exe = FakeInstaller::make(QStringLiteral("ferl-setup-1.5.0.exe"), 50'000);
        server.serveFile(exe);
        const QString notes = writeFile(QStringLiteral("notes.md"), "## Новое\n- быстрее\n");
        // The URL base is the address of the running fixture, so the link the tool writes into the
        // answer leads to the file served above. The server must be started first, since its port
        // is part of that address.
        const ToolRun sign = runTool({QStringLiteral("sign"), QStringLiteral("--key"), m_keyFile, QStringLiteral("--version"),
                                      QStringLiteral("1.5.0"), QStringLiteral("--url-base"),
                                      server.server.url(QStringLiteral("/files")).toString(), QStringLiteral("--notes"),
                                      notes, writeFile(exe.name, exe.bytes)});
        QVERIFY2(sign.exitCode == 0, sign.err.constData());
        server.serveAnswer(sign.json());

        UpdateCheckerOptions options;
        // The tool's key stands second in the list, so acceptance must not depend on the first
        // entry matching.
        options.trustedKeys = {QString(), m_publicKey};
        options.caCertPath = [] { return QString(); };
        UpdateChecker checker(server.base(), {}, QString(), options);
        // 1.5.0 is newer than 1.4.9 because the minor number decides before the patch number: 5
        // against 4 settles it, and 0 against 9 no longer counts.
        QCoro::waitFor(checker.check(QStringLiteral("1.4.9"), QStringLiteral("key")));

        QCOMPARE(checker.status(), UpdateStatus::updateAvailable);
        const UpdateInfo info = *checker.info();
        QCOMPARE(info.notes, QStringLiteral("## Новое\n- быстрее"));
        QCOMPARE(info.sha256, exe.sha256());
        const QString target = m_work.filePath(QStringLiteral("downloads/") + exe.name);
        QCOMPARE(QCoro::waitFor(checker.downloadUpdate(info, target)), UpdateDownloadResult::success());
        QFile downloaded(target);
        QVERIFY(downloaded.open(QIODevice::ReadOnly));
        QCOMPARE(downloaded.readAll(), exe.bytes);
    }

    // The rows leave out --key, which refusals() adds. The message column is a fragment of what
    // the tool must print on its error channel, so a row cannot pass by failing for some other
    // reason.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("name with a space") << QStringList{QStringLiteral("sign"), QStringLiteral("--version"), QStringLiteral("1.5.0"),
                                                          QStringLiteral("--signature-only"), QStringLiteral("ferl setup.exe")}
                                           << QStringLiteral("File name not allowed");
        QTest::newRow("missing installer") << QStringList{QStringLiteral("sign"), QStringLiteral("--version"), QStringLiteral("1.5.0"),
                                                          QStringLiteral("--signature-only"), QStringLiteral("ferl-setup-gone.exe")}
                                           << QStringLiteral("Cannot read the file");
        QTest::newRow("no version") << QStringList{QStringLiteral("sign"), QStringLiteral("ferl-setup.exe")}
                                    << QStringLiteral("needs --version");
        QTest::newRow("version on two lines")
            << QStringList{QStringLiteral("sign"), QStringLiteral("--version"), QStringLiteral("1.5.0\nfile"),
                           QStringLiteral("--signature-only"), QStringLiteral("ferl-setup.exe")}
            << QStringLiteral("Version must be one line");
        QTest::newRow("keygen over an existing key") << QStringList{QStringLiteral("keygen")}
                                                     << QStringLiteral("Refusing to overwrite");
    }
    // Writes ferl setup.exe and ferl-setup.exe first, so the rows that name them are not refused
    // for a missing file. The name ferl-setup-gone.exe is not written, which is what its row
    // needs.
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        (void)writeFile(QStringLiteral("ferl setup.exe"), "x");
        (void)writeFile(QStringLiteral("ferl-setup.exe"), "x");
        QStringList withKey = arguments;
        // The command stays in front: sign, ferl-setup.exe becomes sign, --key, the key path,
        // ferl-setup.exe. For keygen alone, position 1 is the end of the list, which insert()
        // accepts.
        withKey.insert(1, QStringLiteral("--key"));
        withKey.insert(2, m_keyFile);
        for (QString &argument : withKey) {
            if (argument.endsWith(QLatin1String(".exe")))
                argument = m_work.filePath(argument);
        }
        const ToolRun run = runTool(withKey);
        QCOMPARE(run.exitCode, 1);
        QVERIFY2(QString::fromUtf8(run.err).contains(message), run.err.constData());
        QVERIFY(run.out.isEmpty());
    }

    void windowsInstallerScriptFitsTheReleaseFlow()
    {
        const QString script = readText(sourceFile(QStringLiteral("packaging/windows/ferl-setup.iss")));
        QVERIFY(!script.isEmpty());
        const QString version = QStringLiteral(QUORVEL_PROJECT_VERSION);
        const QString baseName = setupValue(script, QStringLiteral("OutputBaseFilename"));
        QVERIFY2(baseName.contains(QLatin1String("{#AppVersion}")), qPrintable(baseName));
        // Works on a copy, because replace() changes the string in place and the pattern is needed
        // for more than one release. A base name of app-{#AppVersion} with 1.2.3 would give
        // app-1.2.3.exe.
        const auto installerOf = [&baseName](const QString &release) -> QString {
            return QString(baseName).replace(QLatin1String("{#AppVersion}"), release) + QStringLiteral(".exe");
        };
        const QString installer = installerOf(version);

        // The update flow picks the script's installer out of a release, in whatever order the files come.
        QJsonArray files;
        files.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("notes.txt")},
                                 {QStringLiteral("url"), QStringLiteral("https://downloads.example.com/notes.txt")},
                                 {QStringLiteral("sha256"), QString(64, u'a')}});
        files.append(
            QJsonObject{{QStringLiteral("name"), installer},
                        {QStringLiteral("url"), QString(QStringLiteral("https://downloads.example.com/") + installer)},
                        {QStringLiteral("sha256"), QString(64, u'b')}});
        const std::optional<ReleaseAsset> asset = resolveReleaseAsset(files);
        QVERIFY(asset);
        QCOMPARE(asset->name, installer);
        QCOMPARE(asset->kind, UpdatePackageKind::installer);

        // The signing tool takes the file under that name, and the program accepts what it signed.
        const FakeInstaller exe = FakeInstaller::make(installer, 2048);
        const ToolRun sign =
            runTool({QStringLiteral("sign"), QStringLiteral("--key"), m_keyFile, QStringLiteral("--version"), version,
                     QStringLiteral("--signature-only"), writeFile(exe.name, exe.bytes)});
        QVERIFY2(sign.exitCode == 0, sign.err.constData());
        QCOMPARE(verifyReleaseSignature(sign.json(), version, {m_publicKey}).value(installer),
                 (SignedFile{exe.sha256(), 2048}));

        // An installer of an older release left in the downloads folder is cleared away before a new one arrives.
        QTemporaryDir downloads;
        const UpdateDownloadsFolder folder(downloads.path());
        // Each file is closed at the end of its round; Windows would refuse to delete one that is
        // still open.
        for (const QString &name : {installerOf(QStringLiteral("0.0.1")), installer}) {
            QFile file(downloads.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCoro::waitFor(folder.deleteDownloadsExcept(installer));
        QCOMPARE(QDir(downloads.path()).entryList(QDir::Files), QStringList{installer});

        // Started silently it needs no elevation and starts the program it installed.
        QCOMPARE(setupValue(script, QStringLiteral("PrivilegesRequired")), QStringLiteral("lowest"));
        const QString resource = readText(sourceFile(QStringLiteral("packaging/windows/quorvel.rc.in")));
        // The program's file name is taken from the version resource, so a rename there fails the
        // checks below until the script follows.
        const QRegularExpressionMatch original =
            QRegularExpression(QStringLiteral("\"OriginalFilename\",\\s*\"([^\"]+)\"")).match(resource);
        QVERIFY(original.hasMatch());
        const QString program = QStringLiteral("{app}\\") + original.captured(1);
        QCOMPARE(setupValue(script, QStringLiteral("UninstallDisplayIcon")), program);
        const QStringList run = scriptSection(script, QStringLiteral("Run"));
        QCOMPARE(run.size(), 1);
        QVERIFY2(run.first().contains(QStringLiteral("Filename: \"") + program + u'"'), qPrintable(run.first()));
        // With the skipifsilent flag, Inno Setup passes over the entry in a silent run, and the
        // program would not start again after such an update.
        QVERIFY2(!run.first().contains(QLatin1String("skipifsilent"), Qt::CaseInsensitive), qPrintable(run.first()));
        QVERIFY2(!setupValue(script, QStringLiteral("AppId")).isEmpty(),
                 "the AppId ties a new version to the installed one");

        // Paths of the script are relative to its folder.
        const QString scriptFolder = sourceFile(QStringLiteral("packaging/windows"));
        const QString icon = setupValue(script, QStringLiteral("SetupIconFile")).replace(u'\\', u'/');
        QVERIFY2(QFileInfo::exists(QDir(scriptFolder).filePath(icon)), qPrintable(icon));
        // Stays relative to the source root, the way the README writes it. An OutputDir of
        // ..\..\dist, for instance, becomes packaging/windows/../../dist and is cleaned to dist.
        const QString output =
            QDir::cleanPath(QDir(QStringLiteral("packaging/windows"))
                                .filePath(setupValue(script, QStringLiteral("OutputDir")).replace(u'\\', u'/')));

        // The README's Windows build says the same: the command, the file it writes, the switches, the folder.
        const QString readme = readText(sourceFile(QStringLiteral("README.md")));
        // Captures the version in the sample command and the path it is said to write. Four
        // backslashes in the literal are two in the pattern and match one in the text.
        const QRegularExpressionMatch command =
            QRegularExpression(
                QStringLiteral("iscc /DAppVersion=(\\S+) /DDeployDir=\\S+ packaging\\\\windows\\\\ferl-setup\\.iss`,"
                               "\\s*writes `([^`]+)`"))
                .match(readme);
        QVERIFY(command.hasMatch());
        // The sample version is put through the script's own naming, so the README may show a
        // release other than the current one, but not a different file name or folder.
        QCOMPARE(command.captured(2).replace(u'\\', u'/'), output + u'/' + installerOf(command.captured(1)));
        QVERIFY(readme.contains(u'`' + silentInstallerArguments().join(u' ') + u'`'));
        const QString installFolder = setupValue(script, QStringLiteral("DefaultDirName"))
                                          .replace(QLatin1String("{localappdata}"), QLatin1String("%LOCALAPPDATA%"));
        QVERIFY2(readme.contains(u'`' + installFolder + u'`'), qPrintable(installFolder));
    }

    void damagedKeyFileIsRefused()
    {
        const QString bad = writeFile(QStringLiteral("bad.key"), "not hex at all, but sixty-four characters long, give or take..\n");
        const ToolRun run = runTool({QStringLiteral("public-key"), QStringLiteral("--key"), bad});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.err.contains("64 hexadecimal digits"));
    }
};

QTEST_GUILESS_MAIN(TestReleaseSigner)
#include "tst_release_signer.moc"
