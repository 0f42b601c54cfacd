#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

namespace quorvel::tools {

// One installer file of a release, as the manifest lists it.
struct ReleaseFile
{
    QString name;
    QString sha256;
    qint64 size = 0;

    // Name, streamed SHA-256 and size of the file at path. Throws ArgumentError for a name the
    // program would refuse and FileSystemError when the file cannot be read.
    [[nodiscard]] static ReleaseFile describe(const QString &path);
};

// The maker's side of release signing: holds an Ed25519 key (from its 32-byte seed) and writes
// the "signature" object and the update server's answer for a release.
class ReleaseSigner
{
public:
    [[nodiscard]] static QByteArray generateSeed();

    explicit ReleaseSigner(const QByteArray &seed);
    ~ReleaseSigner();
    ReleaseSigner(const ReleaseSigner &) = delete;
    ReleaseSigner &operator=(const ReleaseSigner &) = delete;

    [[nodiscard]] QString publicKeyHex() const;
    [[nodiscard]] QString fingerprint() const;

    // {"manifest", "sig", "key"} for the release's files; the manifest names the version
    // without a leading "v", as the program expects.
    [[nodiscard]] QJsonObject signature(const QString &version, const QList<ReleaseFile> &files) const;

    // The whole answer of "<base>/latest": version, files with their download URLs (urlBase
    // joined with each name), signature and notes.
    [[nodiscard]] QJsonObject serverAnswer(const QString &version, const QList<ReleaseFile> &files,
                                           const QUrl &urlBase, const QString &notes) const;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};

} // namespace quorvel::tools
