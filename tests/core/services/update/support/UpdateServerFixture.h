#pragma once

#include "ReleaseSigningKey.h"
#include "TestHttpServer.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel::test {

// An installer file as the maker publishes it.
struct FakeInstaller
{
    QString name;
    QByteArray bytes;

    [[nodiscard]] static FakeInstaller make(const QString &name, qsizetype size, char seed = 'q');
    [[nodiscard]] QString sha256() const;
};

[[nodiscard]] QString manifestFor(const QString &version, const QList<FakeInstaller> &files,
                                  const QString &app = QStringLiteral("ferl"));
[[nodiscard]] QJsonObject fileEntry(const FakeInstaller &file, const QUrl &url);
[[nodiscard]] QJsonObject releaseAnswer(const QString &version, const QJsonArray &files, const QJsonValue &signature,
                                        const QString &notes = {});
[[nodiscard]] QByteArray toJson(const QJsonObject &object);

// An update server on the loopback interface with its own release-signing key: publishes signed
// releases under <base>/latest and their files under /files/<name>.
class UpdateServerFixture
{
public:
    static constexpr const char *basePath = "/v1/apps/ferl";
    static constexpr const char *latestPath = "/v1/apps/ferl/latest";

    bool start();
    bool startTls(const QSslConfiguration &configuration);

    [[nodiscard]] QString base(const QString &host = QStringLiteral("127.0.0.1")) const;
    [[nodiscard]] QStringList trustedKeys() const { return {key.publicKeyHex()}; }
    [[nodiscard]] static QByteArray filePath(const QString &name) { return "/files/" + name.toUtf8(); }
    [[nodiscard]] QUrl fileUrl(const QString &name) const;

    // Serves a release whose manifest signs exactly these files, and the files themselves.
    void publish(const QString &version, const QList<FakeInstaller> &files, const QString &notes = {});
    // The answer publish would serve, for tests that tamper with it before serving.
    [[nodiscard]] QJsonObject signedAnswer(const QString &version, const QList<FakeInstaller> &files,
                                           const QString &notes = {}) const;
    // Both send the body in pieces of chunkSize bytes, chunkDelayMs apart, when chunkSize > 0.
    void serveAnswer(const QJsonObject &answer, int chunkSize = 0, int chunkDelayMs = 0);
    void serveFile(const FakeInstaller &file, int chunkSize = 0, int chunkDelayMs = 0);

    TestHttpServer server;
    ReleaseSigningKey key;
};

} // namespace quorvel::test
