/*
 * Builds fake installers, the manifest text that describes them and the JSON answer of an update
 * server, then serves these through TestHttpServer. publish() does it all: signedAnswer() signs
 * the manifest and lists the files, serveAnswer() and serveFile() turn the results into routes.
 * Start the server first, because file URLs inside the answer contain its scheme and port. A test
 * that needs a damaged answer takes signedAnswer(), changes it and passes it to serveAnswer().
 */
#include "UpdateServerFixture.h"

#include <QCryptographicHash>
#include <QJsonDocument>

namespace quorvel::test {

FakeInstaller FakeInstaller::make(const QString &name, qsizetype size, char seed)
{
    QByteArray bytes(size, Qt::Uninitialized);
    // Repeatable content with a period of 97 bytes. With seed 'q' (113), byte 4 is 113 + 124 % 97
    // = 140, stored as a char. Another seed gives other bytes, and so another digest, at the same
    // size.
    for (qsizetype i = 0; i < size; ++i)
        bytes[i] = static_cast<char>(seed + (i * 31) % 97);
    return {name, bytes};
}

QString FakeInstaller::sha256() const
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
}

QString manifestFor(const QString &version, const QList<FakeInstaller> &files, const QString &app)
{
    // The layout is signed byte for byte, so the order of lines, the single spaces and the final
    // line feed all matter. An empty file list gives a manifest with no file line, which
    // tst_release_signature.cpp expects to be refused.
    QString text = QStringLiteral("morvanek-release-v1\napp ") + app + QStringLiteral("\nversion ") + version + u'\n';
    for (const FakeInstaller &file : files)
        text += QStringLiteral("file ") + file.sha256() + u' ' + QString::number(file.bytes.size()) + u' ' + file.name
                + u'\n';
    return text;
}

QJsonObject fileEntry(const FakeInstaller &file, const QUrl &url)
{
    return {{QStringLiteral("name"), file.name},
            {QStringLiteral("url"), url.toString()},
            {QStringLiteral("sha256"), file.sha256()},
            {QStringLiteral("size"), file.bytes.size()}};
}

QJsonObject releaseAnswer(const QString &version, const QJsonArray &files, const QJsonValue &signature,
                          const QString &notes)
{
    return {{QStringLiteral("version"), version},
            {QStringLiteral("files"), files},
            {QStringLiteral("signature"), signature},
            {QStringLiteral("notes"), notes}};
}

QByteArray toJson(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

bool UpdateServerFixture::start()
{
    return server.listen();
}

bool UpdateServerFixture::startTls(const QSslConfiguration &configuration)
{
    return server.listenTls(configuration);
}

QString UpdateServerFixture::base(const QString &host) const
{
    // There is no slash at the end; latestPath is this path plus "/latest".
    return server.url(QString::fromLatin1(basePath), host).toString();
}

QUrl UpdateServerFixture::fileUrl(const QString &name) const
{
    return server.url(QString::fromUtf8(filePath(name)));
}

QJsonObject UpdateServerFixture::signedAnswer(const QString &version, const QList<FakeInstaller> &files,
                                              const QString &notes) const
{
    QJsonArray entries;
    for (const FakeInstaller &file : files)
        entries.append(fileEntry(file, fileUrl(file.name)));
    // The answer keeps the version as given, but the manifest holds it without the prefix:
    // "v1.4.2" is announced as such and signed as "1.4.2". One letter is removed at most.
    QString signedVersion = version;
    if (signedVersion.startsWith(u'v') || signedVersion.startsWith(u'V'))
        signedVersion.remove(0, 1);
    return releaseAnswer(version, entries, key.signatureFor(manifestFor(signedVersion, files)), notes);
}

void UpdateServerFixture::serveAnswer(const QJsonObject &answer, int chunkSize, int chunkDelayMs)
{
    TestRoute route = TestRoute::ok(toJson(answer));
    route.chunkSize = chunkSize;
    route.chunkDelayMs = chunkDelayMs;
    // Replaces the answer served before; the file routes are untouched.
    server.setRoute(latestPath, route);
}

void UpdateServerFixture::serveFile(const FakeInstaller &file, int chunkSize, int chunkDelayMs)
{
    TestRoute route = TestRoute::ok(file.bytes, "application/octet-stream");
    route.chunkSize = chunkSize;
    route.chunkDelayMs = chunkDelayMs;
    // The route holds the bytes as they are now; later changes to the installer do not reach it.
    server.setRoute(filePath(file.name), route);
}

void UpdateServerFixture::publish(const QString &version, const QList<FakeInstaller> &files, const QString &notes)
{
    // Files of releases published earlier stay available unless a new file has the same name.
    serveAnswer(signedAnswer(version, files, notes));
    for (const FakeInstaller &file : files)
        serveFile(file);
}

} // namespace quorvel::test
