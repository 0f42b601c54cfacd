/*
 * Drives the update checker against a local HTTP or HTTPS server and compares the status, last
 * error, update info and log lines it leaves behind. A typical test publishes a signed answer,
 * builds a checker that trusts the fixture's key, waits for a check and reads the state. The
 * checker keeps its key and its last good result between checks, so tests that check more than
 * once depend on the order of their calls. The fixture must be started before its address is used,
 * and a log tail must exist before the check whose lines it should see.
 */
#include "LogTail.h"
#include "ScopedEnv.h"
#include "TestCertificateAuthority.h"
#include "UpdateServerFixture.h"

#include "core/services/update/UpdateCheckFailure.h"
#include "core/services/update/UpdateChecker.h"
#include "core/services/update/UpdateHttpExchange.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace quorvel;
using namespace quorvel::test;
using namespace std::chrono_literals;

namespace {

// Default key of the check() helper. requestCarriesKeyInstallIdAndUserAgent() also searches the
// log for it, where it must not appear.
const QString accessKey = QStringLiteral("ferl_live_2f9c1d7e5b3a4c6d8e0f1a2b3c4d5e6f7a8b");

// Trusts the key the fixture signs with and keeps the certificate path of the environment out, so
// the settings of the machine do not change the result. The limits of five seconds leave room for
// a slow machine; stalledServer() replaces them with much shorter ones.
UpdateCheckerOptions optionsFor(const UpdateServerFixture &fixture)
{
    UpdateCheckerOptions options;
    options.trustedKeys = fixture.trustedKeys();
    options.caCertPath = [] { return QString(); };
    options.checkLimits = {5s, 5s, 5s, false};
    return options;
}

// Asks for a port where nothing listens, so the connection fails on the loopback address without
// leaving the machine. The path has the shape of a working base, which leaves the port as the
// cause of the failure.
QString closedBase()
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(TestHttpServer::closedPort())
           + QStringLiteral("/v1/apps/ferl");
}

// waitFor() runs an event loop until the check is complete, so a test may read the checker's state
// on the next line. The key is passed on as an optional because no value and a blank text mean
// different things: the first keeps the stored key, the second clears it.
void check(UpdateChecker &checker, const QString &version, std::optional<QString> key = accessKey)
{
    QCoro::waitFor(checker.check(version, std::move(key)));
}

// installerChoice() lists the full set of names in the answer but signs this subset. A name the
// program refuses can so be offered by the server without having to stand in a manifest.
QStringList safeOnly(const QStringList &names)
{
    QStringList safe;
    for (const QString &name : names) {
        if (isSafeReleaseFileName(name))
            safe.append(name);
    }
    return safe;
}

// Builds files of 40 bytes filled with a, b, c and so on, so files of one list differ in digest.
// The letter comes from the position, not the name: the first file sees a size of 0 and gets a.
// Dropping an earlier name therefore changes the content of the later ones.
QList<FakeInstaller> installers(const QStringList &names)
{
    QList<FakeInstaller> files;
    for (const QString &name : names)
        files.append(FakeInstaller::make(name, 40, static_cast<char>('a' + files.size())));
    return files;
}

} // namespace

class TestUpdateChecker : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dataDir;
    // Shared by the TLS tests, which need both its server setup and its certificate file. The
    // pointer delays construction until initTestCase() has set up the logger.
    std::unique_ptr<TestCertificateAuthority> m_ca;

private Q_SLOTS:
    void initTestCase()
    {
        LogTail::initLogger(m_dataDir.path());
        m_ca = std::make_unique<TestCertificateAuthority>();
        QVERIFY2(m_ca->isValid(), qPrintable(m_ca->error()));
    }

    // Follows one successful check from the request to the result. The key goes in with spaces in
    // front and a line break behind, and the header must carry it trimmed, since a raw line break
    // would end the header line.
    void requestCarriesKeyInstallIdAndUserAgent()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 300);
        fixture.publish(QStringLiteral("1.4.3"), {installer}, QStringLiteral("  - faster start\n"));
        UpdateChecker checker(fixture.base(), {}, QStringLiteral("install-123"), optionsFor(fixture));
        QSignalSpy statuses(&checker, &UpdateChecker::statusChanged);
        LogTail log;

        check(checker, QStringLiteral("1.4.2"), QStringLiteral("  ") + accessKey + QStringLiteral("\n"));

        const auto request = fixture.server.lastRequest(UpdateServerFixture::latestPath);
        QVERIFY(request);
        QCOMPARE(request->method, QByteArray("GET"));
        QCOMPARE(request->header("authorization"), "Bearer " + accessKey.toUtf8());
        QCOMPARE(request->header("accept"), QByteArray("application/json"));
        QCOMPARE(request->header("x-install-id"), QByteArray("install-123"));
        QCOMPARE(request->header("user-agent"), QByteArray("ferl/1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::updateAvailable);
        // One check gives two signals: checking when it starts, updateAvailable when the answer
        // has been accepted.
        QCOMPARE(statuses.count(), 2);
        QCOMPARE(statuses.at(0).at(0).value<UpdateStatus>(), UpdateStatus::checking);
        const UpdateInfo info = *checker.info();
        QCOMPARE(info.currentVersion, QStringLiteral("1.4.2"));
        QCOMPARE(info.latestVersion, QStringLiteral("1.4.3"));
        QVERIFY(info.hasUpdate);
        // The notes were published with two spaces in front and a line break at the end; both are
        // gone here.
        QCOMPARE(info.notes, QStringLiteral("- faster start"));
        QCOMPARE(info.assetName, installer.name);
        QCOMPARE(info.assetUrl, fixture.fileUrl(installer.name));
        QCOMPARE(info.sha256, installer.sha256());
        QCOMPARE(info.size, qint64(300));
        QCOMPARE(checker.lastError(), UpdateCheckError::none);

        QVERIFY(log.contains(QStringLiteral("[update] start check: current=1.4.2 key=set")));
        QVERIFY(log.contains(
            QStringLiteral("[update] latest=1.4.3 current=1.4.2 update=true asset=ferl-setup-1.4.3.exe")));
        // The log may say that a key is set, as the line above shows, but not which one.
        QVERIFY(!log.contains(accessKey));
    }

    // A new checker has no stored key, so a check without one sends no authorization header. The
    // leading v of the running version does not count in the comparison with 1.4.2, yet the log
    // keeps the text as it was given.
    void withoutKeyOrInstallIdNeitherHeaderIsSent()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.publish(QStringLiteral("1.4.2"), installers({QStringLiteral("ferl-setup.exe")}));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        LogTail log;

        check(checker, QStringLiteral("v1.4.2"), std::nullopt);

        const auto request = fixture.server.lastRequest(UpdateServerFixture::latestPath);
        QVERIFY(request);
        QVERIFY(!request->hasHeader("authorization"));
        QVERIFY(!request->hasHeader("x-install-id"));
        QCOMPARE(checker.status(), UpdateStatus::upToDate);
        QVERIFY(!checker.info()->hasUpdate);
        QVERIFY(log.contains(QStringLiteral("start check: current=v1.4.2 key=none")));
    }

    // Three checks on one checker follow the stored key: the first sets it, the second passes no
    // value and reuses it, the third passes blanks and drops it. The request list counts from 0,
    // so indexes 1 and 2 are the second and third check.
    void blankKeyCountsAsNoneAndMissingKeyKeepsTheStoredOne()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.publish(QStringLiteral("1.4.2"), installers({QStringLiteral("ferl-setup.exe")}));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));

        check(checker, QStringLiteral("1.4.2"), accessKey);
        check(checker, QStringLiteral("1.4.2"), std::nullopt);
        QCOMPARE(fixture.server.requests().at(1).header("authorization"), "Bearer " + accessKey.toUtf8());
        check(checker, QStringLiteral("1.4.2"), QStringLiteral("   "));
        QVERIFY(!fixture.server.requests().at(2).hasHeader("authorization"));
    }

    // The request still goes out, under a general user agent, and the check fails once there is an
    // answer to compare with. The log then shows the current version as empty, because it prints
    // what was parsed and not the words dev build.
    void unparsableRunningVersion()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.publish(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")}));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        LogTail log;

        check(checker, QStringLiteral("dev build"));

        QCOMPARE(fixture.server.lastRequest(UpdateServerFixture::latestPath)->header("user-agent"),
                 QByteArray("ferl-update-checker"));
        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::invalidResponse);
        QVERIFY(log.contains(QStringLiteral("[WARNING] [update] check failed: UpdateCheckError.invalidResponse")));
        QVERIFY(log.contains(QStringLiteral("version parse failed: latest=\"1.4.3\" current=\"\"")));
    }

    // The running version is 1.4.2 in each row. The build number counts when the other three are
    // equal, so 1.4.2+3 is newer, while 1.4.1+99 loses on the patch number, 1 against 2, however
    // big its build is.
    void serverVersions_data()
    {
        QTest::addColumn<QString>("serverVersion");
        QTest::addColumn<UpdateStatus>("status");
        QTest::addColumn<QString>("latest");
        QTest::newRow("newer build") << QStringLiteral("v1.4.2+3") << UpdateStatus::updateAvailable
                                     << QStringLiteral("1.4.2+3");
        QTest::newRow("same") << QStringLiteral("1.4.2") << UpdateStatus::upToDate << QStringLiteral("1.4.2");
        QTest::newRow("older patch, big build") << QStringLiteral("1.4.1+99") << UpdateStatus::upToDate
                                                << QStringLiteral("1.4.1+99");
        // The three-part number is taken out of the words around it. The 7 stays out of the
        // result, which is 2.0.1 and not 2.0.1+7.
        QTest::newRow("words around") << QStringLiteral("release 2.0.1 (build 7)") << UpdateStatus::updateAvailable
                                      << QStringLiteral("2.0.1");
        // Two numbers do not make a version. The last column is not read in this row, as a failed
        // check leaves no info to compare.
        QTest::newRow("two numbers only") << QStringLiteral("1.5") << UpdateStatus::error << QString();
    }
    void serverVersions()
    {
        QFETCH(QString, serverVersion);
        QFETCH(UpdateStatus, status);
        QFETCH(QString, latest);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.publish(serverVersion, installers({QStringLiteral("ferl-setup.exe")}));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), status);
        if (status == UpdateStatus::error) {
            QCOMPARE(checker.lastError(), UpdateCheckError::invalidResponse);
            QVERIFY(!checker.info());
        } else {
            QCOMPARE(checker.info()->latestVersion, latest);
        }
    }

    void refusals_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<UpdateCheckError>("error");
        QTest::newRow("401") << 401 << UpdateCheckError::unauthorized;
        QTest::newRow("403") << 403 << UpdateCheckError::unauthorized;
        QTest::newRow("404") << 404 << UpdateCheckError::server;
        QTest::newRow("500") << 500 << UpdateCheckError::server;
    }
    // Three checks on one checker. The first succeeds and leaves a result, the second is refused
    // while a key is set, and the third is refused after the key has been cleared. The route is
    // changed after the first check, or there would be no earlier result to keep.
    void refusals()
    {
        QFETCH(int, httpStatus);
        QFETCH(UpdateCheckError, error);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.publish(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")}));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        check(checker, QStringLiteral("1.4.2"));
        const UpdateInfo before = *checker.info();
        fixture.server.setRoute(UpdateServerFixture::latestPath, TestRoute::withStatus(httpStatus));

        LogTail withKey;
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), error);
        QCOMPARE(*checker.info(), before); // the last good result stays
        QVERIFY(withKey.contains(QStringLiteral("[WARNING] [update] check failed: UpdateCheckError.")
                                 + updateCheckErrorName(error)));
        QVERIFY(withKey.contains(QStringLiteral("ERROR: HTTP ") + QString::number(httpStatus)));

        // Without a key the same refusal stays quiet: the status goes back to idle and no failure
        // is logged, while lastError() still holds the reason. This needs a log tail of its own,
        // because the one above has already seen the failure line of the second check.
        LogTail withoutKey;
        check(checker, QStringLiteral("1.4.2"), QString());
        QCOMPARE(checker.status(), UpdateStatus::idle);
        QCOMPARE(checker.lastError(), error);
        QVERIFY(!withoutKey.contains(QStringLiteral("check failed")));
    }

    // The column holds bytes, since the row with invalid UTF-8 could not pass through a QString
    // unchanged. Besides text that does not parse, the rows cover a top level that is not an
    // object and a version that is absent or not a text.
    void malformedAnswers_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("broken JSON") << QByteArray("{\"version\": \"1.4.3\"");
        QTest::newRow("array") << QByteArray("[{\"version\": \"1.4.3\"}]");
        // A hexadecimal escape runs on for as long as hexadecimal digits follow. The escaped quote
        // ends the second one here; a letter from a to f in its place would be read as part of the
        // number.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"version\": \"1.4.3\", \"notes\": \"\xff\xfe\"}");
        QTest::newRow("no version") << QByteArray("{\"files\": []}");
        QTest::newRow("version as a number") << QByteArray("{\"version\": 1.5}");
        QTest::newRow("empty body") << QByteArray();
    }
    void malformedAnswers()
    {
        QFETCH(QByteArray, body);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.server.setRoute(UpdateServerFixture::latestPath, TestRoute::ok(body));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::invalidResponse);
    }

    // The address that answered becomes the active one. A single address line in the log means
    // that the primary was reported once and the working fallback was not reported as failed.
    void refusedPrimaryFallsBackToTheNextAddress()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.publish(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")}));
        const QString primary = closedBase();
        UpdateChecker checker(primary, {fixture.base()}, QString(), optionsFor(fixture));
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::updateAvailable);
        QCOMPARE(checker.activeBase(), fixture.base());
        QCOMPARE(log.count(QStringLiteral("[INFO] [update] address ")), 1);
        QCOMPARE(log.count(QStringLiteral("address ") + primary + QStringLiteral(" failed: ")), 1);
    }

    // No answer arrives, so the default options will do and no signing key is involved. Both
    // addresses must be tried, with one log line for each, before the check gives up. A missing
    // network is logged as information, while a refusing server gets a warning.
    void everyAddressRefusedIsANetworkFailure()
    {
        UpdateChecker checker(closedBase(), {closedBase()}, QString(), UpdateCheckerOptions{});
        LogTail log;
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::network);
        QCOMPARE(log.count(QStringLiteral("[INFO] [update] address ")), 2);
        QVERIFY(log.contains(QStringLiteral("[INFO] [update] check failed: no network (")));
    }

    // What the toolkit reports when no complete answer arrived, and what the user is told.
    void transportFailureClasses_data()
    {
        QTest::addColumn<QNetworkReply::NetworkError>("failure");
        QTest::addColumn<UpdateCheckError>("error");
        // Short names for the two outcomes in the table. The first covers failures to connect or
        // to receive a complete answer. The second covers schemes, redirects and proxy logins that
        // a better connection would not mend, and also takes the cancelled and unknown cases.
        const auto network = UpdateCheckError::network;
        const auto server = UpdateCheckError::server;
        QTest::newRow("refused") << QNetworkReply::ConnectionRefusedError << network;
        QTest::newRow("host not found") << QNetworkReply::HostNotFoundError << network;
        QTest::newRow("closed mid-answer") << QNetworkReply::RemoteHostClosedError << network;
        QTest::newRow("broken HTTP") << QNetworkReply::ProtocolFailure << network;
        QTest::newRow("time limit") << QNetworkReply::TimeoutError << network;
        QTest::newRow("TLS handshake") << QNetworkReply::SslHandshakeFailedError << network;
        QTest::newRow("network down") << QNetworkReply::TemporaryNetworkFailureError << network;
        QTest::newRow("proxy refused") << QNetworkReply::ProxyConnectionRefusedError << network;
        QTest::newRow("proxy time limit") << QNetworkReply::ProxyTimeoutError << network;
        QTest::newRow("unsupported scheme") << QNetworkReply::ProtocolUnknownError << server;
        QTest::newRow("operation not valid for the scheme") << QNetworkReply::ProtocolInvalidOperationError << server;
        QTest::newRow("insecure redirect") << QNetworkReply::InsecureRedirectError << server;
        QTest::newRow("too many redirects") << QNetworkReply::TooManyRedirectsError << server;
        QTest::newRow("proxy wants a login") << QNetworkReply::ProxyAuthenticationRequiredError << server;
        QTest::newRow("cancelled") << QNetworkReply::OperationCanceledError << server;
        QTest::newRow("unknown content failure") << QNetworkReply::UnknownContentError << server;
        QTest::newRow("unknown server failure") << QNetworkReply::UnknownServerError << server;
    }
    void transportFailureClasses()
    {
        QFETCH(QNetworkReply::NetworkError, failure);
        QFETCH(UpdateCheckError, error);
        // The toolkit's code is reduced to a transport kind and wrapped in the exception that the
        // classifier takes apart, so the table needs no server. make_exception_ptr() supplies the
        // pointer without a throw and catch here. The text must come through unchanged.
        const auto classified = classifyCheckFailure(
            std::make_exception_ptr(UpdateTransportError(transportErrorKind(failure), QStringLiteral("toolkit text"))));
        QCOMPARE(classified.error, error);
        QCOMPARE(classified.text, QStringLiteral("toolkit text"));
    }

    // Qt knows no handler for this scheme and fails the request without connecting, so nothing has
    // to listen at the address. Reporting it as a missing network would point the user to the
    // wrong cause, hence the last check.
    void unsupportedSchemeIsAnUnavailableServer()
    {
        UpdateChecker checker(QStringLiteral("gopher://127.0.0.1:1/v1/apps/ferl"), {}, QString(), UpdateCheckerOptions{});
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::server);
        QVERIFY2(log.contains(QStringLiteral("[WARNING] [update] check failed: UpdateCheckError.server")),
                 qPrintable(log.text()));
        QVERIFY(!log.contains(QStringLiteral("no network")));
    }

    // The stage selects the point at which the server stops keeping up, and the second column is
    // the phase the log must name. Four stages share three phases, because a body can fail by
    // stopping or by being too slow as a whole.
    void stalledServer_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("logged");
        QTest::newRow("handshake never completes") << 0 << QStringLiteral("while connecting");
        QTest::newRow("head never comes") << 1 << QStringLiteral("while waiting for the response head");
        QTest::newRow("body stops") << 2 << QStringLiteral("while reading the response body");
        QTest::newRow("body trickles past its limit") << 3 << QStringLiteral("while reading the response body");
    }
    void stalledServer()
    {
        QFETCH(int, stage);
        QFETCH(QString, logged);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const QByteArray answer = toJson(fixture.signedAnswer(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")})));
        TestRoute route = TestRoute::ok(answer);
        QString base = fixture.base();
        switch (stage) {
        case 0: // a TLS client talking to a plain server waits for a handshake that never comes
            base = fixture.server.urlWithScheme(QStringLiteral("https"), QString::fromLatin1(UpdateServerFixture::basePath))
                       .toString();
            break;
        case 1: route.stall = TestRoute::Stall::beforeHead; break;
        case 2:
            // The head and five bytes of the body arrive, then nothing more, so the limit must
            // strike in the body phase although the answer has begun.
            route.stall = TestRoute::Stall::afterHead;
            route.stallAfterBytes = 5;
            break;
        default: // each piece comes in time, the whole body does not
            // Ten bytes every 60 ms means that about fifteen pieces, or 150 bytes, fit into the
            // 900 ms set below, and the signed answer is longer than that. A limit that started
            // again with each piece would not run out here, as 60 ms is far below it.
            route.chunkSize = 10;
            route.chunkDelayMs = 60;
            break;
        }
        fixture.server.setRoute(UpdateServerFixture::latestPath, route);
        UpdateCheckerOptions options = optionsFor(fixture);
        // Short limits make the rows fail quickly. The last row gets a longer one for the body, so
        // that a number of pieces arrive in time before the limit for the whole body is reached.
        options.checkLimits = {400ms, 400ms, 400ms, false};
        if (stage == 3)
            options.checkLimits.body = 900ms;
        UpdateChecker checker(base, {}, QString(), options);
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::network);
        QVERIFY2(log.contains(QStringLiteral("check failed: no network (Time limit exceeded ") + logged),
                 qPrintable(log.text()));
    }

    void installerChoice_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("chosen");
        // The fixed parts have 11 and 4 characters, so 113 filler letters give 11 + 113 + 4 = 128,
        // the longest name these rows accept. One letter more makes 129, and the file is passed
        // over.
        const QString name128 = QStringLiteral("ferl-setup-") + QString(113, u'x') + QStringLiteral(".exe");
        const QString name129 = QStringLiteral("ferl-setup-") + QString(114, u'x') + QStringLiteral(".exe");
        QTest::newRow("exe before msix, any case")
            << QStringList{QStringLiteral("Ferl-Setup-1.4.3.exe"), QStringLiteral("ferl-setup.msix")}
            << QStringLiteral("Ferl-Setup-1.4.3.exe");
        // The position in the list does not help the packages: two of them stand in front, and the
        // installer behind them is taken. Its capital letters show that prefix and ending are
        // matched without regard to case.
        QTest::newRow("msix first is never chosen")
            << QStringList{QStringLiteral("ferl-setup.msix"), QStringLiteral("app.msixbundle"),
                           QStringLiteral("FERL-SETUP-X.EXE")}
            << QStringLiteral("FERL-SETUP-X.EXE");
        QTest::newRow("other files skipped")
            << QStringList{QStringLiteral("notes.txt"), QStringLiteral("setup.exe"), QStringLiteral("ferl-setup-b.exe")}
            << QStringLiteral("ferl-setup-b.exe");
        QTest::newRow("name with a space") << QStringList{QStringLiteral("ferl-setup 1.4.3.exe")} << QString();
        QTest::newRow("128 characters") << QStringList{name128} << name128;
        QTest::newRow("129 characters") << QStringList{name129} << QString();
        QTest::newRow("only msix") << QStringList{QStringLiteral("ferl-setup.msix")} << QString();
    }
    void installerChoice()
    {
        QFETCH(QStringList, names);
        QFETCH(QString, chosen);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const QList<FakeInstaller> files = installers(names);
        QJsonArray entries;
        for (const FakeInstaller &file : files)
            entries.append(fileEntry(file, fixture.fileUrl(file.name)));
        // The answer names the whole list while the manifest covers the acceptable names. In the
        // rows with a refused name nothing is left to sign, so the manifest is empty and the check
        // must still end well.
        const QJsonObject signature = fixture.key.signatureFor(manifestFor(QStringLiteral("1.4.3"), installers(safeOnly(names))));
        fixture.serveAnswer(releaseAnswer(QStringLiteral("1.4.3"), entries, signature));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::updateAvailable);
        QCOMPARE(checker.info()->assetName.value_or(QString()), chosen);
        const bool warned = log.contains(QStringLiteral("[WARNING] [update] update 1.4.3 available but no suitable file in release"));
        // The warning must appear in exactly the rows where no installer is expected. The update
        // is announced there all the same, without an asset, and the log prints null for its name.
        QCOMPARE(warned, chosen.isEmpty());
        QVERIFY(log.contains(QStringLiteral("asset=") + (chosen.isEmpty() ? QStringLiteral("null") : chosen)));
    }

    void unusableEntriesAreSkipped()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const QList<FakeInstaller> files = installers(
            {QStringLiteral("ferl-setup-a.exe"), QStringLiteral("ferl-setup-b.exe"), QStringLiteral("ferl-setup-c.exe")});
        // Five entries are unusable, each in its own way: a number, a bare text, a relative link,
        // a link with the file scheme and an object without a name. The sixth is complete and
        // stands last, so a bad entry must neither end the search nor fail the check.
        QJsonArray entries{42, QStringLiteral("ferl-setup-a.exe"),
                           QJsonObject{{QStringLiteral("name"), files[0].name}, {QStringLiteral("url"), QStringLiteral("files/ferl-setup-a.exe")}},
                           QJsonObject{{QStringLiteral("name"), files[1].name}, {QStringLiteral("url"), QStringLiteral("file:///etc/passwd")}},
                           QJsonObject{{QStringLiteral("url"), fixture.fileUrl(files[2].name).toString()}},
                           fileEntry(files[2], fixture.fileUrl(files[2].name))};
        fixture.serveAnswer(releaseAnswer(QStringLiteral("1.4.3"), entries,
                                          fixture.key.signatureFor(manifestFor(QStringLiteral("1.4.3"), files))));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.info()->assetName, files[2].name);

        // With no files listed there is nothing to verify, so the null signature is no error,
        // unlike in badSignatures(), where an installer is on offer. The asset found by the check
        // before must not linger in the new result.
        fixture.serveAnswer(releaseAnswer(QStringLiteral("1.4.3"), QJsonArray(), QJsonValue()));
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.status(), UpdateStatus::updateAvailable);
        QVERIFY(!checker.info()->assetName);
        QVERIFY(!checker.info()->sha256);
    }

    void signedDigestAndSizeReplaceTheAnswersOwn()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup.exe"), 77);
        QJsonObject entry = fileEntry(installer, fixture.fileUrl(installer.name));
        // insert() replaces what fileEntry() wrote, so the entry now claims a wrong digest and 5
        // bytes, while the manifest still states the real digest and 77. The figures from the
        // manifest must win.
        entry.insert(QStringLiteral("sha256"), QString(64, u'f'));
        entry.insert(QStringLiteral("size"), 5);
        fixture.serveAnswer(releaseAnswer(QStringLiteral("1.4.3"), QJsonArray{entry},
                                          fixture.key.signatureFor(manifestFor(QStringLiteral("1.4.3"), {installer}))));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.info()->sha256, installer.sha256());
        QCOMPARE(checker.info()->size, qint64(77));
    }

    // The answer has a newer version and a complete installer entry in each row, and the signature
    // is what differs. The reasons are matched as text in the log, so rewording a message in the
    // program means changing this table too.
    void badSignatures_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("reason");
        QTest::newRow("installer not in the manifest") << 0 << QStringLiteral("файла нет в подписи");
        QTest::newRow("signed for another version") << 1 << QStringLiteral("подпись от другого приложения или другой версии");
        QTest::newRow("unknown signing key") << 2 << QStringLiteral("подписано неизвестным ключом");
        QTest::newRow("no signature at all") << 3 << QStringLiteral("версия не подписана");
    }
    void badSignatures()
    {
        QFETCH(int, variant);
        QFETCH(QString, reason);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 50);
        const FakeInstaller other = FakeInstaller::make(QStringLiteral("ferl-setup-other.exe"), 50);
        // Stays a JSON null in variant 3, which stands for a release that carries no signature.
        QJsonValue signature;
        switch (variant) {
        case 0: signature = fixture.key.signatureFor(manifestFor(QStringLiteral("1.4.3"), {other})); break;
        // The file is the right one, but a signature is bound to its version: one made for 1.4.2
        // must not serve in an answer that announces 1.4.3.
        case 1: signature = fixture.key.signatureFor(manifestFor(QStringLiteral("1.4.2"), {installer})); break;
        // A key made on the spot is not the fixture's, so the signature fits the manifest but its
        // key is missing from the trusted list.
        case 2: signature = ReleaseSigningKey().signatureFor(manifestFor(QStringLiteral("1.4.3"), {installer})); break;
        default: break;
        }
        fixture.serveAnswer(releaseAnswer(QStringLiteral("1.4.3"),
                                          QJsonArray{fileEntry(installer, fixture.fileUrl(installer.name))}, signature));
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::signature);
        // This was the checker's first check, so there is no earlier result to keep, and the
        // refused release must not show up as one.
        QVERIFY(!checker.info());
        QVERIFY(log.contains(QStringLiteral("check failed: UpdateCheckError.signature")));
        QVERIFY(log.contains(QStringLiteral("ERROR: ReleaseSignatureException: ") + reason));
    }

    // Without an update the asset is informational; its digest is kept only when signed, so an
    // installation that fetches it anyway (MSIX move) can never be handed an unsigned file.
    void currentReleaseKeepsOnlyASignedDigest()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup.exe"), 64);
        fixture.publish(QStringLiteral("1.4.2"), {installer});
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.status(), UpdateStatus::upToDate);
        QCOMPARE(checker.info()->sha256, installer.sha256());

        // Despite its name, this answer does carry a signature, made with a key that is not
        // trusted. As no update is on offer, that is not an error: the status stays upToDate and
        // the asset keeps its name, but the digest is dropped and not taken from the entry.
        QJsonObject unsignedAnswer = fixture.signedAnswer(QStringLiteral("1.4.2"), {installer});
        unsignedAnswer.insert(QStringLiteral("signature"), ReleaseSigningKey().signatureFor(manifestFor(QStringLiteral("1.4.2"), {installer})));
        fixture.serveAnswer(unsignedAnswer);
        check(checker, QStringLiteral("1.4.2"));
        QCOMPARE(checker.status(), UpdateStatus::upToDate);
        QCOMPARE(checker.info()->assetName, installer.name);
        QVERIFY(!checker.info()->sha256);
    }

    void tlsWithTheExtraAuthorityFromTheEnvironment()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.startTls(m_ca->serverConfiguration()));
        fixture.publish(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")}));
        ScopedEnv env;
        // The server's certificate comes from the test authority, which the checker learns about
        // through this variable. It has to be set before the first check, since that is when the
        // file is loaded.
        env.set("FERL_CA_CERT_PATH", m_ca->caCertificatePath().toUtf8());
        UpdateCheckerOptions options = optionsFor(fixture);
        options.caCertPath = nullptr; // read FERL_CA_CERT_PATH like the program does
        UpdateChecker checker(fixture.base(), {}, QString(), options);
        LogTail log;

        // The second check is there for the count below: it would raise the number to 2 if the
        // certificate were loaded again.
        check(checker, QStringLiteral("1.4.2"));
        check(checker, QStringLiteral("1.4.2"));

        QVERIFY2(checker.status() == UpdateStatus::updateAvailable, qPrintable(log.text()));
        QVERIFY(fixture.server.url(QString()).scheme() == QStringLiteral("https"));
        // Built once, then reused.
        QCOMPARE(log.count(QStringLiteral("[INFO] [network] custom CA loaded: ") + m_ca->caCertificatePath()), 1);
    }

    void tlsWithoutTheAuthorityFails_data()
    {
        QTest::addColumn<bool>("missingFile");
        QTest::newRow("no extra authority") << false;
        QTest::newRow("authority file missing") << true;
    }
    // A missing authority file does not stop the check by itself. The failure to load it is
    // logged, the connection is tried anyway, and the handshake fails just as it does without an
    // extra authority. Both rows end with the same status and error, and the load message is what
    // tells them apart.
    void tlsWithoutTheAuthorityFails()
    {
        QFETCH(bool, missingFile);
        UpdateServerFixture fixture;
        QVERIFY(fixture.startTls(m_ca->serverConfiguration()));
        fixture.publish(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")}));
        const QString missing = m_dataDir.filePath(QStringLiteral("no-such-ca.pem"));
        UpdateCheckerOptions options = optionsFor(fixture);
        options.caCertPath = [missingFile, missing] { return missingFile ? missing : QString(); };
        UpdateChecker checker(fixture.base(), {}, QString(), options);
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QCOMPARE(checker.status(), UpdateStatus::error);
        QCOMPARE(checker.lastError(), UpdateCheckError::network);
        const QString url = fixture.base() + QStringLiteral("/latest");
        QVERIFY(log.contains(QStringLiteral("[WARNING] [network] tls handshake failed for ") + url));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [network] TLS verify failed. If you are behind a proxy, set "
                                            "FERL_CA_CERT_PATH to a trusted CA certificate file.")));
        QCOMPARE(log.contains(QStringLiteral("[WARNING] [network] custom CA load failed: ") + missing), missingFile);
    }

    void concurrentChecksShareOneRequest()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.serveAnswer(fixture.signedAnswer(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")})), 64, 20);
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));

        // A QCoro task starts to run as soon as it is created, and no event loop turns between
        // these two calls. The first check is therefore still under way when the second begins,
        // which must join it and not send a request of its own.
        auto first = checker.check(QStringLiteral("1.4.2"), accessKey);
        auto second = checker.check(QStringLiteral("1.4.2"), accessKey);
        QCoro::waitFor(second);
        QCOMPARE(checker.status(), UpdateStatus::updateAvailable); // the second waited for the first
        // The first task is waited for as well, so that it is complete before the checker and the
        // server go out of scope.
        QCoro::waitFor(first);
        QCOMPARE(fixture.server.requestCount(UpdateServerFixture::latestPath), 1);
    }

    void disposedCheckerNoLongerChanges()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        fixture.serveAnswer(fixture.signedAnswer(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")})), 200, 30);
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        QSignalSpy infos(&checker, &UpdateChecker::infoChanged);

        // The check sets its status before it first has to wait, so dispose() catches it at
        // checking, and there it stays. The task must still come to an end, or the wait below
        // would not return, but its outcome no longer reaches the checker.
        auto running = checker.check(QStringLiteral("1.4.2"), accessKey);
        checker.dispose();
        QCoro::waitFor(running);

        QCOMPARE(checker.status(), UpdateStatus::checking);
        QVERIFY(!checker.info());
        QCOMPARE(infos.count(), 0);
    }

    void keyStaysWithTheUpdateServerAcrossRedirects()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const QByteArray answer = toJson(fixture.signedAnswer(QStringLiteral("1.4.3"), installers({QStringLiteral("ferl-setup.exe")})));
        // The request passes through three routes: the normal path, a second path on the same
        // host, and the same server under the name localhost, which sends the answer. The relative
        // Location keeps the host, the absolute one changes it.
        TestRoute sameHost = TestRoute::withStatus(302, QByteArray());
        sameHost.headers.append(qMakePair(QByteArray("Location"), QByteArray("/mirror/latest")));
        TestRoute otherHost = TestRoute::withStatus(302, QByteArray());
        otherHost.headers.append(qMakePair(QByteArray("Location"), fixture.server.url(QStringLiteral("/cdn/latest"), QStringLiteral("localhost")).toEncoded()));
        fixture.server.setRoute(UpdateServerFixture::latestPath, sameHost);
        fixture.server.setRoute("/mirror/latest", otherHost);
        fixture.server.setRoute("/cdn/latest", TestRoute::ok(answer));
        UpdateChecker checker(fixture.base(), {}, QStringLiteral("install-9"), optionsFor(fixture));
        LogTail log;

        check(checker, QStringLiteral("1.4.2"));

        QVERIFY2(checker.status() == UpdateStatus::updateAvailable, qPrintable(log.text()));
        QCOMPARE(fixture.server.lastRequest("/mirror/latest")->header("authorization"), "Bearer " + accessKey.toUtf8());
        // The key may follow the first redirect, but the second leads to another host name, so
        // neither the key nor the install id may go along. The status checked above shows that the
        // answer came from this route, so a request has been recorded for it.
        const RecordedRequest cdn = *fixture.server.lastRequest("/cdn/latest");
        QVERIFY(!cdn.hasHeader("authorization"));
        QVERIFY(!cdn.hasHeader("x-install-id"));
    }
};

// Sockets and waits need the event loop of a QCoreApplication, but no display, so the tests also
// run on a machine without one.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "tst_update_checker.moc"
