/*
 * Runs update downloads end to end against a local test server, then covers the code around them:
 * finding and tidying the downloads folder, comparing checksums, joining paths and launching the
 * installer. Most download tests start an UpdateServerFixture, build an UpdateInfo with infoFor()
 * and wait on the checker through download(). They then compare the result value, the files left
 * on disk and the log text. Tests that look at request headers call check() first, because the key
 * and version sent with a download come from there. init() gives each test function and each data
 * row a new work folder, so files from one case cannot affect another.
 */
#include "LogTail.h"
#include "ScopedEnv.h"
#include "TestCertificateAuthority.h"
#include "UpdateServerFixture.h"

#include "core/platform/UpdatePlatform.h"
#include "core/services/update/UpdateChecker.h"
#include "core/services/update/UpdateDownloadsFolder.h"
#include "core/services/update/UpdateInstaller.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <qcoro/qcorotask.h>

#include <memory>

using namespace quorvel;
using namespace quorvel::test;
using namespace std::chrono_literals;

namespace {

// Handed to check() by the tests that look at the authorization header, and searched for in the
// log afterwards. It has to be the same constant in both places, or the log search would prove
// nothing.
const QString accessKey = QStringLiteral("ferl_live_9a8b7c6d5e4f3a2b1c0d9e8f7a6b5c4d3e2f");

// Keeps each progress report in arrival order, so tests can check the first, the last and the
// steps between them.
struct ProgressLog
{
    // Received bytes and the total; the total is nullopt when the answer does not state its
    // length.
    QList<QPair<qint64, std::optional<qint64>>> calls;

    UpdateChecker::ProgressCallback callback()
    {
        // Captures this, so the log must stay in place and outlive the transfer. A local variable
        // is enough with download(), which blocks until the task has ended.
        return [this](qint64 received, std::optional<qint64> total) { calls.append({received, total}); };
    }
};

// Base options for a checker that accepts what the fixture signs. Leave caPath out for plain HTTP,
// or pass an authority's certificate path for TLS.
UpdateCheckerOptions optionsFor(const UpdateServerFixture &fixture, const QString &caPath = {})
{
    UpdateCheckerOptions options;
    options.trustedKeys = fixture.trustedKeys();
    // The path is captured by value because the checker calls this function after optionsFor() has
    // returned and its parameter is gone.
    options.caCertPath = [caPath] { return caPath; };
    // Five seconds leaves ample room for a local server, so a timeout in these tests means a real
    // stall. brokenTransfers() replaces the download limits with 400 ms to provoke timeouts
    // quickly.
    options.checkLimits = {5s, 5s, 5s, false};
    options.downloadLimits = {5s, 5s, 5s, true};
    return options;
}

// Builds by hand what a check would deliver, so a test can download without calling check().
// Digest and size come from the file passed in, not from what the server sends; serving other
// bytes under the same name is how the checksum test gets its mismatch.
UpdateInfo infoFor(const FakeInstaller &file, const QUrl &url)
{
    UpdateInfo info;
    info.currentVersion = QStringLiteral("1.4.2");
    info.latestVersion = QStringLiteral("1.4.3");
    info.hasUpdate = true;
    info.assetName = file.name;
    info.assetUrl = url;
    info.sha256 = file.sha256();
    info.size = file.bytes.size();
    return info;
}

// Turns the asynchronous download into a blocking call: waitFor() runs an event loop until the
// task is done. The arguments therefore stay alive for the whole transfer. Without a ProgressLog
// the checker gets a default-constructed callback.
UpdateDownloadResult download(UpdateChecker &checker, const UpdateInfo &info, const QString &target,
                              ProgressLog *progress = nullptr)
{
    return QCoro::waitFor(
        checker.downloadUpdate(info, target, progress ? progress->callback() : UpdateChecker::ProgressCallback()));
}

// A file that cannot be opened reads as empty, the same as a file with no content. Callers compare
// with non-empty bytes, so a missing file still fails the test.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the parent folders first, since the "updates" folder does not exist at the start of a
// test. A failing QVERIFY returns from this helper alone: the failure is recorded, but the calling
// test runs on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The QFile destructor flushes and closes, so the content is complete on disk when the helper
    // returns.
    file.write(bytes);
}

// Lists files, folders and hidden entries, so nothing left behind goes unnoticed. The sort is
// case-sensitive, which puts upper-case names before lower-case ones; expected lists must be in
// the same order.
QStringList fileNames(const QString &folder)
{
    QStringList names = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    names.sort();
    return names;
}

} // namespace

class TestUpdateDownload : public QObject
{
    Q_OBJECT

private:
    // Handed to the logger once in initTestCase(), so it is a member that lasts for the whole run
    // and not part of the per-test folder.
    QTemporaryDir m_dataDir;
    // One authority for the whole run: it issues the server configuration for the TLS fixtures,
    // and its certificate path is what makes a checker trust them.
    std::unique_ptr<TestCertificateAuthority> m_ca;
    // Replaced before every test function and data row; the old QTemporaryDir removes its folder
    // and content when it is destroyed.
    std::unique_ptr<QTemporaryDir> m_work;

    // Path inside an "updates" subfolder that is not created here. A download that succeeds in an
    // empty work folder therefore also shows that the checker creates the missing folder.
    [[nodiscard]] QString target(const QString &name = QStringLiteral("ferl-setup-1.4.3.exe")) const
    {
        return QDir(m_work->path()).filePath(QStringLiteral("updates/") + name);
    }

private Q_SLOTS:
    // Runs once before all tests. If the authority is not valid the check fails here, and Qt Test
    // then skips every test instead of letting the TLS ones fail with misleading errors.
    void initTestCase()
    {
        LogTail::initLogger(m_dataDir.path());
        m_ca = std::make_unique<TestCertificateAuthority>();
        QVERIFY2(m_ca->isValid(), qPrintable(m_ca->error()));
    }

    void init() { m_work = std::make_unique<QTemporaryDir>(); }

    // The full successful path: publish a release, check for it, then download what the check
    // found. Unlike most tests here it uses the checker's own info and not infoFor().
    void verifiedDownloadGetsItsName()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 200'000);
        fixture.publish(QStringLiteral("1.4.3"), {installer});
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        // Must come before the download: it fills checker.info(), which is dereferenced below, and
        // supplies the key and the version 1.4.2 that the request headers are compared with.
        QCoro::waitFor(checker.check(QStringLiteral("1.4.2"), accessKey));
        ProgressLog progress;
        LogTail log;

        const UpdateDownloadResult result = download(checker, *checker.info(), target(), &progress);

        QCOMPARE(result, UpdateDownloadResult::success());
        QCOMPARE(readFile(target()), installer.bytes);
        // The bytes are collected under the target name plus ".part"; after success just the final
        // name may remain.
        QVERIFY(!QFile::exists(target() + QStringLiteral(".part")));
        const RecordedRequest request = *fixture.server.lastRequest(UpdateServerFixture::filePath(installer.name));
        QCOMPARE(request.header("authorization"), "Bearer " + accessKey.toUtf8());
        QCOMPARE(request.header("accept"), QByteArray("application/octet-stream"));
        QCOMPARE(request.header("user-agent"), QByteArray("ferl/1.4.2"));

        // Two reports are the minimum: one with 0 bytes before any data and one with all 200'000.
        // In between the count must rise strictly, so a repeated value such as 0, 65'000, 65'000
        // would fail.
        QVERIFY(progress.calls.size() >= 2);
        QCOMPARE(progress.calls.first(), qMakePair(qint64(0), std::optional<qint64>(200'000)));
        QCOMPARE(progress.calls.last(), qMakePair(qint64(200'000), std::optional<qint64>(200'000)));
        for (qsizetype i = 1; i < progress.calls.size(); ++i)
            QVERIFY(progress.calls.at(i).first > progress.calls.at(i - 1).first);

        QVERIFY(log.contains(QStringLiteral("[INFO] [download] download start: ") + fixture.fileUrl(installer.name).toString()
                             + QStringLiteral(" -> ") + target()));
        QVERIFY(log.contains(QStringLiteral("[INFO] [download] download finished: ok=true error=UpdateDownloadError.none status=n/a")));
        // The request did carry the key, as checked above, so this shows that logging the download
        // does not write it out.
        QVERIFY(!log.contains(accessKey));
    }

    // 401 and 403 share one kind of result but keep their own status. 404 has its own kind, and
    // everything else in the table counts as a server error.
    void refusedDownloads_data()
    {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<UpdateDownloadResult>("expected");
        QTest::newRow("401") << 401 << UpdateDownloadResult::unauthorized(401);
        QTest::newRow("403") << 403 << UpdateDownloadResult::unauthorized(403);
        QTest::newRow("404") << 404 << UpdateDownloadResult::notFound(404);
        QTest::newRow("500") << 500 << UpdateDownloadResult::server(500);
        // The redirect points to an ftp address, so it is not followed and the 302 itself becomes
        // the result.
        QTest::newRow("302 to another scheme") << 302 << UpdateDownloadResult::server(302);
    }
    void refusedDownloads()
    {
        QFETCH(int, httpStatus);
        QFETCH(UpdateDownloadResult, expected);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 100);
        TestRoute route = TestRoute::withStatus(httpStatus, "nope");
        // Added for every status to keep one route for all rows; it has a meaning for the 302 row,
        // where it names the target of the redirect.
        route.headers.append(qMakePair(QByteArray("Location"), QByteArray("ftp://127.0.0.1/x.exe")));
        fixture.server.setRoute(UpdateServerFixture::filePath(installer.name), route);
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        // A partial file from an earlier run is already there. The check below that it is gone
        // shows that a refused download also clears old leftovers, not just its own.
        writeFile(target() + QStringLiteral(".part"), "left over from a crash");
        LogTail log;

        QCOMPARE(download(checker, infoFor(installer, fixture.fileUrl(installer.name)), target()), expected);

        QVERIFY(!QFile::exists(target()));
        QVERIFY(!QFile::exists(target() + QStringLiteral(".part")));
        QVERIFY(log.contains(QStringLiteral("status=") + QString::number(httpStatus)));
    }

    // The server sends a file of the right name and length whose content differs by one bit.
    // Length checks cannot notice this, so the digest has to.
    void changedLastByteNeverBecomesTheInstaller()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 5000);
        FakeInstaller lying = installer;
        // Flips the lowest bit of the last byte, for example 0x40 becomes 0x41. The size stays at
        // 5000, and the last position shows that the digest covers the file to its end.
        lying.bytes[lying.bytes.size() - 1] = static_cast<char>(lying.bytes.back() ^ 0x01);
        fixture.serveFile(lying);
        // An installer verified earlier sits at the target. It must survive the failed download,
        // so the checker may not touch the final name before the new bytes have passed the digest
        // check.
        writeFile(target(), "older verified installer");
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        LogTail log;

        const auto result = download(checker, infoFor(installer, fixture.fileUrl(installer.name)), target());

        QCOMPARE(result, UpdateDownloadResult::failure(UpdateDownloadError::checksum));
        QCOMPARE(readFile(target()), QByteArray("older verified installer"));
        QVERIFY(!QFile::exists(target() + QStringLiteral(".part")));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [download] checksum mismatch: expected=") + installer.sha256()
                             + QStringLiteral(" actual=") + lying.sha256()));
    }

    // Hex digits mean the same in either case, so an upper-case digest in the update info must not
    // turn a good file into a mismatch.
    void expectedDigestMatchesInAnyCase()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 1000);
        fixture.serveFile(installer);
        UpdateInfo info = infoFor(installer, fixture.fileUrl(installer.name));
        info.sha256 = info.sha256->toUpper();
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        QCOMPARE(download(checker, info, target()), UpdateDownloadResult::success());
        QCOMPARE(readFile(target()), installer.bytes);
    }

    // Sends 3000 bytes in three chunks of 1000 without a Content-Length header. The update info
    // still holds the size 3000, yet no report may carry a total: the total comes from the answer,
    // not from the info.
    void answerWithoutLengthReportsNoTotal()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 3000);
        TestRoute route = TestRoute::ok(installer.bytes, "application/octet-stream");
        route.sendContentLength = false;
        route.chunkSize = 1000;
        route.chunkDelayMs = 10;
        fixture.server.setRoute(UpdateServerFixture::filePath(installer.name), route);
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        ProgressLog progress;

        QCOMPARE(download(checker, infoFor(installer, fixture.fileUrl(installer.name)), target(), &progress),
                 UpdateDownloadResult::success());
        QVERIFY(progress.calls.size() >= 2);
        for (const auto &call : progress.calls)
            QVERIFY(!call.second);
        QCOMPARE(progress.calls.last().first, qint64(3000));
    }

    // The variant number selects a case in the switch of brokenTransfers(), so the two must be
    // changed together.
    void brokenTransfers_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<UpdateDownloadError>("error");
        QTest::addColumn<QString>("logged");
        // This row and the next give the same error value; the log text is what tells a dropped
        // connection from one that was never made.
        QTest::newRow("connection closed mid-body") << 0 << UpdateDownloadError::network
                                                    << QStringLiteral("[INFO] [download] download failed: connection closed");
        QTest::newRow("connection refused") << 1 << UpdateDownloadError::network
                                            << QStringLiteral("[INFO] [download] download failed: no network");
        QTest::newRow("head never comes") << 2 << UpdateDownloadError::timeout
                                          << QStringLiteral("[INFO] [download] download failed: timeout");
        QTest::newRow("body stops") << 3 << UpdateDownloadError::timeout
                                    << QStringLiteral("[INFO] [download] download failed: timeout");
        QTest::newRow("handshake never completes") << 4 << UpdateDownloadError::timeout
                                                   << QStringLiteral("[INFO] [download] download failed: timeout");
        // The row that has to succeed. The empty text means there is no failure line to look for.
        QTest::newRow("slow but steady") << 5 << UpdateDownloadError::none << QString();
    }
    void brokenTransfers()
    {
        QFETCH(int, variant);
        QFETCH(UpdateDownloadError, error);
        QFETCH(QString, logged);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 4000);
        TestRoute route = TestRoute::ok(installer.bytes, "application/octet-stream");
        QUrl url = fixture.fileUrl(installer.name);
        switch (variant) {
        case 0:
            // The head and 100 of the 4000 bytes arrive, then the connection closes. Case 3 stops
            // at the same point but keeps the connection open, so there the time limit has to end
            // the download.
            route.stall = TestRoute::Stall::afterHead;
            route.stallAfterBytes = 100;
            route.closeAfterStall = true;
            break;
        // Nothing listens on this port, so the connection attempt itself is refused.
        case 1: url.setPort(TestHttpServer::closedPort()); break;
        case 2: route.stall = TestRoute::Stall::beforeHead; break;
        case 3:
            route.stall = TestRoute::Stall::afterHead;
            route.stallAfterBytes = 100;
            break;
        // The server on this port speaks plain HTTP, so the TLS handshake cannot complete. The
        // expected error is a timeout and not tls, because no certificate was ever judged.
        case 4: url.setScheme(QStringLiteral("https")); break;
        default: // each chunk in time; the whole takes longer than one limit
            // 4000 bytes in chunks of 400 make ten chunks, so with 100 ms pauses the transfer
            // takes about a second. Each pause is well below the 400 ms limit, so success shows
            // that the limit applies to silence and not to the total time.
            route.chunkSize = 400;
            route.chunkDelayMs = 100;
            break;
        }
        fixture.server.setRoute(UpdateServerFixture::filePath(installer.name), route);
        UpdateCheckerOptions options = optionsFor(fixture);
        options.downloadLimits = {400ms, 400ms, 400ms, true};
        UpdateChecker checker(fixture.base(), {}, QString(), options);
        LogTail log;

        const UpdateDownloadResult result = download(checker, infoFor(installer, url), target());

        QCOMPARE(result.error, error);
        // Ties the two fields together: ok is set exactly when the error is none.
        QCOMPARE(result.ok, error == UpdateDownloadError::none);
        QVERIFY(!QFile::exists(target() + QStringLiteral(".part")));
        // The final name exists after success and is absent after any failure; the partial file is
        // gone either way.
        QCOMPARE(QFile::exists(target()), result.ok);
        if (!logged.isEmpty())
            QVERIFY2(log.contains(logged), qPrintable(log.text()));
    }

    // The server sends the head with the full length and only part of the body in one write,
    // then closes. Above 128 KiB the toolkit streams the body and, depending on how the end of
    // the data and the close reach it, sometimes reports no error at all; each case is
    // therefore tried several times.
    void bodyCutShortIsAClosedConnection_data()
    {
        QTest::addColumn<qsizetype>("sentBytes");
        QTest::newRow("head only") << qsizetype(0);
        QTest::newRow("a part") << qsizetype(1500);
        // One byte short of 1'000'000: the smallest possible gap must still count as a broken
        // connection.
        QTest::newRow("all but the last byte") << qsizetype(999'999);
    }
    void bodyCutShortIsAClosedConnection()
    {
        QFETCH(qsizetype, sentBytes);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 1'000'000);
        TestRoute route = TestRoute::ok(installer.bytes, "application/octet-stream");
        route.stall = TestRoute::Stall::cutOff;
        // The head still announces 1'000'000 bytes, so the shortfall can be seen by comparing the
        // received count with the announced length.
        route.stallAfterBytes = sentBytes;
        fixture.server.setRoute(UpdateServerFixture::filePath(installer.name), route);
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        const UpdateInfo info = infoFor(installer, fixture.fileUrl(installer.name));

        // All ten attempts share one checker. Each failure must therefore also release the running
        // state, or the next attempt would end with inProgress instead of network.
        for (int attempt = 0; attempt < 10; ++attempt) {
            LogTail log;
            const UpdateDownloadResult result = download(checker, info, target());
            QCOMPARE(result, UpdateDownloadResult::failure(UpdateDownloadError::network));
            QVERIFY2(log.contains(QStringLiteral("[INFO] [download] download failed: connection closed")),
                     qPrintable(log.text()));
            // The missing bytes have to be noticed before the digest is compared. Otherwise a
            // dropped connection would be reported as a corrupt file.
            QVERIFY(!log.contains(QStringLiteral("checksum mismatch")));
            QVERIFY(!QFile::exists(target()));
            QVERIFY(!QFile::exists(target() + QStringLiteral(".part")));
        }
    }

    void tlsDownloads_data()
    {
        QTest::addColumn<bool>("trusted");
        QTest::newRow("extra authority trusted") << true;
        QTest::newRow("unknown authority") << false;
    }
    // The same server and file in both rows; the difference is whether the checker is told about
    // the authority that issued the server's certificate.
    void tlsDownloads()
    {
        QFETCH(bool, trusted);
        UpdateServerFixture fixture;
        QVERIFY(fixture.startTls(m_ca->serverConfiguration()));
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 2048);
        fixture.serveFile(installer);
        UpdateChecker checker(fixture.base(), {}, QString(),
                              optionsFor(fixture, trusted ? m_ca->caCertificatePath() : QString()));
        LogTail log;

        const auto result = download(checker, infoFor(installer, fixture.fileUrl(installer.name)), target());

        if (trusted) {
            QCOMPARE(result, UpdateDownloadResult::success());
            // The failure lines checked below belong to the untrusted row alone.
            return;
        }
        // A rejected certificate has its own error, separate from network, and is logged as a
        // warning, whereas the connection failures in brokenTransfers() are logged as info.
        QCOMPARE(result, UpdateDownloadResult::failure(UpdateDownloadError::tls));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [download] download failed: tls handshake")));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [network] TLS verify failed.")));
    }

    // One checker runs one download at a time. The second call is turned away, the first continues
    // unharmed, and the checker can be used again afterwards.
    void secondDownloadIsRejectedWhileOneRuns()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 3000);
        fixture.serveFile(installer, 500, 40);
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        const UpdateInfo info = infoFor(installer, fixture.fileUrl(installer.name));
        LogTail log;

        // A QCoro task starts running when it is called, up to its first suspension, so the
        // download is already marked as running when the next line asks for another. The task is
        // kept in a variable to be awaited later.
        auto first = checker.downloadUpdate(info, target());
        // A different target name does not help: the limit is per checker and not per file.
        QCOMPARE(download(checker, info, target(QStringLiteral("other.exe"))),
                 UpdateDownloadResult::failure(UpdateDownloadError::inProgress));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [download] download already in progress")));
        QCOMPARE(QCoro::waitFor(first), UpdateDownloadResult::success());
        QCOMPARE(download(checker, info, target()), UpdateDownloadResult::success());
        // Three calls but two requests: the first and the last. The rejected one never reached the
        // server.
        QCOMPARE(fixture.server.requestCount(UpdateServerFixture::filePath(installer.name)), 2);
    }

    // Incomplete update info is refused before any connection is made, so no server is started for
    // this test.
    void infoWithoutUrlOrDigest()
    {
        UpdateChecker checker(QStringLiteral("http://127.0.0.1:1/v1/apps/ferl"), {}, QString());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 10);
        LogTail log;
        UpdateInfo noUrl = infoFor(installer, QUrl(QStringLiteral("http://127.0.0.1:1/x")));
        noUrl.assetUrl.reset();
        QCOMPARE(download(checker, noUrl, target()), UpdateDownloadResult::failure(UpdateDownloadError::missingAsset));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [download] asset url missing")));
        // A missing digest counts as a checksum failure. A file that could not be verified is not
        // downloaded at all.
        UpdateInfo noDigest = infoFor(installer, QUrl(QStringLiteral("http://127.0.0.1:1/x")));
        noDigest.sha256.reset();
        QCOMPARE(download(checker, noDigest, target()), UpdateDownloadResult::failure(UpdateDownloadError::checksum));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [download] asset checksum missing")));
        // The start line is written for a download that goes ahead, so its absence shows that both
        // calls stopped earlier.
        QVERIFY(!log.contains(QStringLiteral("download start")));
    }

    void unwritableFolderIsAnIoFailure()
    {
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 500);
        fixture.serveFile(installer);
        // A regular file takes the name of the folder, so the folder cannot be created. Unlike
        // removed write permission, this also works when the tests run as a privileged user.
        writeFile(QDir(m_work->path()).filePath(QStringLiteral("updates")), "a file where the folder should be");
        UpdateChecker checker(fixture.base(), {}, QString(), optionsFor(fixture));
        LogTail log;
        QCOMPARE(download(checker, infoFor(installer, fixture.fileUrl(installer.name)), target()),
                 UpdateDownloadResult::failure(UpdateDownloadError::io));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [download] download failed: filesystem")));
    }

    // The bearer key may go along only if the download address has the same host and scheme as the
    // update server. The file itself must arrive in all rows, with or without the key.
    void keyGoesOnlyToTheUpdateServer_data()
    {
        QTest::addColumn<int>("variant");
        QTest::addColumn<bool>("sent");
        QTest::newRow("same host and scheme") << 0 << true;
        QTest::newRow("other host") << 1 << false;
        QTest::newRow("other scheme") << 2 << false;
    }
    void keyGoesOnlyToTheUpdateServer()
    {
        QFETCH(int, variant);
        QFETCH(bool, sent);
        UpdateServerFixture fixture;
        QVERIFY(fixture.start());
        UpdateServerFixture tlsFixture;
        QVERIFY(tlsFixture.startTls(m_ca->serverConfiguration()));
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup-1.4.3.exe"), 300);
        fixture.publish(QStringLiteral("1.4.3"), {installer});
        tlsFixture.serveFile(installer);
        // The checker gets an install id to show that downloads do not pass it on, and the
        // authority's certificate so that the https row gets past the handshake.
        UpdateChecker checker(fixture.base(), {}, QStringLiteral("install-1"),
                              optionsFor(fixture, m_ca->caCertificatePath()));
        // Gives the checker the key. Without this step the header would be missing in every row
        // and the two negative rows would prove nothing.
        QCoro::waitFor(checker.check(QStringLiteral("1.4.2"), accessKey));
        const QByteArray path = UpdateServerFixture::filePath(installer.name);
        QUrl url = fixture.fileUrl(installer.name);
        TestHttpServer *server = &fixture.server;
        // Another name for the same machine: the request still reaches this fixture's server, but
        // the host no longer matches the update server's as text.
        if (variant == 1)
            url.setHost(QStringLiteral("localhost"));
        if (variant == 2) {
            url = tlsFixture.fileUrl(installer.name);
            // The https row is answered by the second fixture, so the recorded request has to be
            // read from there.
            server = &tlsFixture.server;
        }

        QCOMPARE(download(checker, infoFor(installer, url), target()), UpdateDownloadResult::success());

        const RecordedRequest request = *server->lastRequest(path);
        QCOMPARE(request.hasHeader("authorization"), sent);
        QVERIFY(!request.hasHeader("x-install-id"));
    }

    // Each row sets the three environment variables and lists the expected path in parts, which
    // the test joins with the native separator. The rows follow the order of fallbacks, ending at
    // the temporary folder.
    void downloadsFolderLocation_data()
    {
        QTest::addColumn<bool>("msix");
        QTest::addColumn<QByteArray>("userProfile");
        QTest::addColumn<QByteArray>("localAppData");
        QTest::addColumn<QByteArray>("home");
        QTest::addColumn<QStringList>("expected");
        const QString temp = QDir::toNativeSeparators(QDir::tempPath());
        QTest::newRow("msix uses the user's downloads")
            << true << QByteArray("/u") << QByteArray("/l") << QByteArray("/h")
            << QStringList{QStringLiteral("/u"), QStringLiteral("Downloads"), QStringLiteral("Ferl")};
        // Without a user profile the packaged case falls back to the local application data
        // folder, and the last part becomes "updates".
        QTest::newRow("msix without a profile") << true << QByteArray() << QByteArray("/l") << QByteArray("/h")
                                                << QStringList{QStringLiteral("/l"), QStringLiteral("Ferl"), QStringLiteral("updates")};
        // The profile is set but ignored outside a package. The value ends in a slash, which is
        // kept and not doubled: "/l/" and "Ferl" give "/l/Ferl". That is why these two are written
        // as one part; a join with the native separator would give a backslash on Windows.
        QTest::newRow("local app data") << false << QByteArray("/u") << QByteArray("/l/") << QByteArray("/h")
                                        << QStringList{QStringLiteral("/l/Ferl"), QStringLiteral("updates")};
#ifndef Q_OS_WIN
        // HOME is a fallback on other systems only, so this row is left out on Windows.
        QTest::newRow("home outside Windows") << false << QByteArray() << QByteArray() << QByteArray("/h")
                                              << QStringList{QStringLiteral("/h"), QStringLiteral(".ferl"), QStringLiteral("updates")};
#endif
        QTest::newRow("temporary folder") << false << QByteArray() << QByteArray() << QByteArray()
                                          << QStringList{temp, QStringLiteral("FerlUpdates")};
    }
    void downloadsFolderLocation()
    {
        QFETCH(bool, msix);
        QFETCH(QByteArray, userProfile);
        QFETCH(QByteArray, localAppData);
        QFETCH(QByteArray, home);
        QFETCH(QStringList, expected);
        ScopedEnv env;
        env.set("USERPROFILE", userProfile).set("LOCALAPPDATA", localAppData).set("HOME", home);
        QCOMPARE(UpdateDownloadsFolder::resolvePath(msix), expected.join(QDir::separator()));
    }

    void deleteDownloadsExcept_data()
    {
        QTest::addColumn<QString>("keep"); // empty: keep nothing
        QTest::addColumn<QStringList>("remaining");
        // These stay in every row: a bundle, whose ending merely begins like ".msix", a folder
        // whose name looks like an installer, and an unrelated file.
        const QStringList others{QStringLiteral("app.msixbundle"), QStringLiteral("ferl-setup-dir.exe"),
                                 QStringLiteral("notes.txt")};
        QTest::newRow("keeps the named file") << QStringLiteral("ferl-setup-1.4.3.exe")
                                              << QStringList(others + QStringList{QStringLiteral("ferl-setup-1.4.3.exe")});
        QTest::newRow("without a name all go") << QString() << others;
        // The name to keep is compared with case, so this one protects nothing and the 1.4.3
        // installer goes too.
        QTest::newRow("the name must match exactly") << QStringLiteral("FERL-SETUP-1.4.3.EXE") << others;
    }
    void deleteDownloadsExcept()
    {
        QFETCH(QString, keep);
        QFETCH(QStringList, remaining);
        const QString folder = m_work->path();
        // Seven files and one folder. Four entries go in every row: the 1.2.0 installer,
        // "FERL-SETUP.EXE", "app.msix" and "x.part". The upper-case one shows that the search for
        // installers ignores case, unlike the comparison with the name to keep.
        for (const char *name : {"ferl-setup-1.2.0.exe", "FERL-SETUP.EXE", "app.msix", "x.part", "notes.txt",
                                 "app.msixbundle", "ferl-setup-1.4.3.exe"})
            writeFile(QDir(folder).filePath(QString::fromLatin1(name)), "x");
        // The name matches the installer pattern, so being a folder is the one thing that spares
        // it.
        QVERIFY(QDir(folder).mkdir(QStringLiteral("ferl-setup-dir.exe")));
        // An empty column stands for no name at all, which the method takes as nullopt.
        const std::optional<QString> kept = keep.isEmpty() ? std::nullopt : std::optional<QString>(keep);
        QCoro::waitFor(UpdateDownloadsFolder(folder).deleteDownloadsExcept(kept));
        QStringList sorted = remaining;
        sorted.sort();
        QCOMPARE(fileNames(folder), sorted);
    }

    // Removes unfinished downloads and leaves finished installers alone. The ending is compared
    // with case, so "b.PART" stays.
    void cleanupRemovesOnlyPartialDownloads()
    {
        const QString folder = m_work->path();
        for (const char *name : {"a.part", "ferl-setup-1.4.3.exe.part", "b.PART", "ferl-setup-1.4.3.exe"})
            writeFile(QDir(folder).filePath(QString::fromLatin1(name)), "x");
        QCoro::waitFor(UpdateDownloadsFolder(folder).cleanupPartialDownloads());
        QCOMPARE(fileNames(folder), (QStringList{QStringLiteral("b.PART"), QStringLiteral("ferl-setup-1.4.3.exe")}));
        // A folder that does not exist is a normal state before the first download; the call has
        // to finish without trouble, and there is no result to compare.
        QCoro::waitFor(UpdateDownloadsFolder(QDir(folder).filePath(QStringLiteral("missing"))).cleanupPartialDownloads());
    }

    // A file matches only if it can be read and its digest equals the expected one, ignoring case.
    void matchesChecksum()
    {
        const FakeInstaller installer = FakeInstaller::make(QStringLiteral("ferl-setup.exe"), 70'000);
        const QString path = QDir(m_work->path()).filePath(installer.name);
        writeFile(path, installer.bytes);
        const UpdateDownloadsFolder folder(m_work->path());
        QVERIFY(QCoro::waitFor(folder.matchesChecksum(path, installer.sha256().toUpper())));
        // Has the length of a real SHA-256 digest in hex, so the answer depends on the comparison
        // and not on a malformed value.
        QVERIFY(!QCoro::waitFor(folder.matchesChecksum(path, QString(64, u'0'))));
        // Without an expected digest the answer is false: nothing to compare with does not count
        // as a match.
        QVERIFY(!QCoro::waitFor(folder.matchesChecksum(path, std::nullopt)));
        QVERIFY(!QCoro::waitFor(folder.matchesChecksum(path + QStringLiteral(".gone"), installer.sha256())));
    }

    // The decision rests on the path text, so these files need not exist. The folder name must
    // match as a whole part of the path, in any case and with either kind of slash.
    void msixPackagePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("msix");
        QTest::newRow("package folder") << QStringLiteral("C:\\Program Files\\WindowsApps\\Ferl_1.0_x64\\ferl.exe") << true;
        QTest::newRow("lower case") << QStringLiteral("c:\\program files\\windowsapps\\ferl\\ferl.exe") << true;
        QTest::newRow("forward slashes") << QStringLiteral("C:/Program Files/WINDOWSAPPS/ferl/ferl.exe") << true;
        QTest::newRow("ordinary install") << QStringLiteral("C:\\Users\\me\\AppData\\Local\\Ferl\\ferl.exe") << false;
        // Starts with the right name but goes on, so a plain search for the text would wrongly
        // accept it.
        QTest::newRow("similar folder name") << QStringLiteral("C:\\WindowsAppsBackup\\ferl.exe") << false;
    }
    void msixPackagePaths()
    {
        QFETCH(QString, path);
        QFETCH(bool, msix);
        QCOMPARE(platform::isMsixPackagePath(path), msix);
    }

    // A separator is added only when the left side does not already end in a slash or backslash.
    // The separator is a parameter, so the Windows rows can run on any system.
    void joinPath_data()
    {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("right");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("joined");
        const QString back = QStringLiteral("\\");
        QTest::newRow("Windows folder and a name")
            << QStringLiteral("C:\\Users\\me\\AppData\\Local") << QStringLiteral("Ferl") << back
            << QStringLiteral("C:\\Users\\me\\AppData\\Local\\Ferl");
        QTest::newRow("left already ends with a backslash")
            << QStringLiteral("C:\\") << QStringLiteral("FerlUpdates") << back << QStringLiteral("C:\\FerlUpdates");
        // The slash at the end is accepted although the separator is a backslash, and the slashes
        // already in the path are not converted.
        QTest::newRow("left ends with a slash, as the toolkit writes folders")
            << QStringLiteral("C:/Temp/") << QStringLiteral("FerlUpdates") << back
            << QStringLiteral("C:/Temp/FerlUpdates");
        QTest::newRow("a network share") << QStringLiteral("\\\\server\\share")
                                         << QStringLiteral("ferl-setup-1.5.0.exe") << back
                                         << QStringLiteral("\\\\server\\share\\ferl-setup-1.5.0.exe");
        QTest::newRow("a name with spaces") << QStringLiteral("C:\\Program Files") << QStringLiteral("Quorvel App")
                                            << back << QStringLiteral("C:\\Program Files\\Quorvel App");
        QTest::newRow("Linux folder") << QStringLiteral("/home/me") << QStringLiteral(".ferl") << QStringLiteral("/")
                                      << QStringLiteral("/home/me/.ferl");
        QTest::newRow("Linux root") << QStringLiteral("/") << QStringLiteral("tmp") << QStringLiteral("/")
                                    << QStringLiteral("/tmp");
    }
    void joinPath()
    {
        QFETCH(QString, left);
        QFETCH(QString, right);
        QFETCH(QString, separator);
        QFETCH(QString, joined);
        // The column is a string but the function takes one character; front() needs it to be
        // non-empty, as it is in all rows.
        QCOMPARE(platform::joinPath(left, right, separator.front()), joined);
    }

    // The same rule with the separator of the running system: "a" gives one separator before "b",
    // and "a" with a separator at its end gets no second one.
    void joinNativePath()
    {
        const QString sep = QDir::separator();
        QCOMPARE(platform::joinNativePath(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a") + sep + QStringLiteral("b"));
        QCOMPARE(platform::joinNativePath(QStringLiteral("a") + sep, QStringLiteral("b")), QStringLiteral("a") + sep + QStringLiteral("b"));
    }

    // Uses a shell script under the installer's name that writes its arguments to a file, one per
    // line, so the test can see exactly what the launcher passed.
    void launcherStartsTheInstallerWithItsFourArguments()
    {
        const QString argsFile = QDir(m_work->path()).filePath(QStringLiteral("args.txt"));
        const QString script = QDir(m_work->path()).filePath(QStringLiteral("ferl-setup-1.4.3.exe"));
        // The script writes to a ".tmp" file and renames it at the end. The final name therefore
        // appears with its full content; without the rename the test could read a half-written
        // list.
        writeFile(script, "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > \"" + argsFile.toUtf8() + ".tmp\"\nmv \""
                              + argsFile.toUtf8() + ".tmp\" \"" + argsFile.toUtf8() + "\"\n");
        // The owner's execute right is needed for the system to start the script;
        // launcherFailures() leaves it out on purpose.
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        LogTail log;

        QCOMPARE(QCoro::waitFor(launchUpdateInstaller(script, false)), (UpdateInstallResult{true, UpdateInstallError::none}));

        // The launcher reports success once the process has started and does not wait for it to
        // end, so the output file may appear a little later and has to be polled for.
        QTRY_VERIFY(QFile::exists(argsFile));
        // Compares number and order of the arguments. SkipEmptyParts drops the empty piece after
        // the last line break.
        QCOMPARE(QString::fromUtf8(readFile(argsFile)).split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("/VERYSILENT"), QStringLiteral("/SUPPRESSMSGBOXES"), QStringLiteral("/NORESTART"), QStringLiteral("/SP-")}));
        QVERIFY(log.contains(QStringLiteral("[INFO] [update] installer launched (msix=false): ") + script));
    }

    // Two separate failures: a path with no file is reported as missingPackage with a warning,
    // while a file that is there but cannot be started gives launchFailed and an error line.
    void launcherFailures()
    {
        const QString missing = QDir(m_work->path()).filePath(QStringLiteral("ferl-setup-missing.exe"));
        LogTail log;
        QCOMPARE(QCoro::waitFor(launchUpdateInstaller(missing, false)),
                 (UpdateInstallResult{false, UpdateInstallError::missingPackage}));
        QVERIFY(log.contains(QStringLiteral("[WARNING] [update] install failed: installer missing (") + missing + u')'));

        const QString notRunnable = QDir(m_work->path()).filePath(QStringLiteral("ferl-setup-1.4.3.exe"));
        writeFile(notRunnable, "MZ this is not a program for this system");
        // Readable and writable but not executable, so the file passes the existence check and
        // fails at the start itself.
        QFile::setPermissions(notRunnable, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(QCoro::waitFor(launchUpdateInstaller(notRunnable, false)),
                 (UpdateInstallResult{false, UpdateInstallError::launchFailed}));
        QVERIFY(log.contains(QStringLiteral("[ERROR] [update] installer launch failed")));
        // Covers both attempts above: the success line may not be written when nothing was
        // started.
        QVERIFY(!log.contains(QStringLiteral("installer launched")));
    }
};

// Sets up a QCoreApplication, which gives the coroutines an event loop without needing a display.
// The moc output is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_GUILESS_MAIN(TestUpdateDownload)
#include "tst_update_download.moc"
