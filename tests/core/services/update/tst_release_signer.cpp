#include "LogTail.h"
#include "UpdateServerFixture.h"

#include "core/services/update/ReleaseSignature.h"
#include "core/services/update/UpdateChecker.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

using namespace quorvel;
using namespace quorvel::test;
using namespace std::chrono_literals;

namespace {

struct ToolRun
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;

    [[nodiscard]] QJsonObject json() const { return QJsonDocument::fromJson(out).object(); }
};

ToolRun runTool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral(QUORVEL_RELEASE_SIGNER), arguments);
    ToolRun run;
    if (!tool.waitForFinished(60'000))
        return run;
    run.exitCode = tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1;
    run.out = tool.readAllStandardOutput();
    run.err = tool.readAllStandardError();
    return run;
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
    QString m_keyFile;
    QString m_publicKey;

    [[nodiscard]] QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = m_work.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

private Q_SLOTS:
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
        const ToolRun sign = runTool({QStringLiteral("sign"), QStringLiteral("--key"), m_keyFile, QStringLiteral("--version"),
                                      QStringLiteral("1.5.0"), QStringLiteral("--url-base"),
                                      server.server.url(QStringLiteral("/files")).toString(), QStringLiteral("--notes"),
                                      notes, writeFile(exe.name, exe.bytes)});
        QVERIFY2(sign.exitCode == 0, sign.err.constData());
        server.serveAnswer(sign.json());

        UpdateCheckerOptions options;
        options.trustedKeys = {QString(), m_publicKey};
        options.caCertPath = [] { return QString(); };
        UpdateChecker checker(server.base(), {}, QString(), options);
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
    void refusals()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        (void)writeFile(QStringLiteral("ferl setup.exe"), "x");
        (void)writeFile(QStringLiteral("ferl-setup.exe"), "x");
        QStringList withKey = arguments;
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
