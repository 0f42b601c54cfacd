/*
 * Turns installer files into signed release metadata. A file is first described by name, SHA-256
 * and size; the signer then composes a manifest from these descriptions, signs its text with an
 * Ed25519 key and wraps the result in JSON. The key pair is derived once from a 32-byte seed in
 * the constructor and lives as long as the signer. Failures are reported by exceptions, so a
 * returned object is complete.
 */
#include "ReleaseSigner.h"

#include "core/common/Errors.h"
#include "core/services/update/ReleaseManifest.h"
#include "core/services/update/ReleaseSignature.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <sodium.h>

namespace quorvel::tools {
namespace {

// sodium_init() returns 1 when the library is already set up, and only a negative value is a
// failure, so calling this before each use costs little and does no harm.
void requireSodium()
{
    if (sodium_init() < 0)
        throw StateError(QStringLiteral("libsodium could not be initialised"));
}

// Drops one letter at most: "v1.5.0" becomes "1.5.0", and "1.5.0" stays as it is.
QString withoutLeadingV(const QString &version)
{
    return version.startsWith(u'v') || version.startsWith(u'V') ? version.mid(1) : version;
}

} // namespace

ReleaseFile ReleaseFile::describe(const QString &path)
{
    // The bare name is checked before the file is opened, so a bad name fails without hashing a
    // large installer.
    const QString name = QFileInfo(path).fileName();
    if (!isSafeReleaseFileName(name))
        throw ArgumentError(QStringLiteral("File name not allowed in a release (letters, digits and ._+- only, "
                                           "at most 128 characters): ")
                            + name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(QStringLiteral("Cannot read the file: ") + file.errorString(), path);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        throw FileSystemError(QStringLiteral("Cannot read the file: ") + file.errorString(), path);
    return {name, QString::fromLatin1(hash.result().toHex()), file.size()};
}

QByteArray ReleaseSigner::generateSeed()
{
    requireSodium();
    QByteArray seed(crypto_sign_SEEDBYTES, Qt::Uninitialized);
    randombytes_buf(seed.data(), static_cast<std::size_t>(seed.size()));
    return seed;
}

ReleaseSigner::ReleaseSigner(const QByteArray &seed)
    : m_publicKey(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized), m_secretKey(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized)
{
    requireSodium();
    // crypto_sign_seed_keypair() reads exactly 32 bytes and knows nothing of the array's length,
    // so a shorter seed must be stopped here.
    if (seed.size() != crypto_sign_SEEDBYTES)
        throw ArgumentError(QStringLiteral("A signing key is 32 bytes (64 hexadecimal digits)."));
    crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(m_publicKey.data()),
                             reinterpret_cast<unsigned char *>(m_secretKey.data()),
                             reinterpret_cast<const unsigned char *>(seed.constData()));
}

ReleaseSigner::~ReleaseSigner()
{
    // Unlike a plain memset(), sodium_memzero() is not optimised away although the buffer is never
    // read again.
    sodium_memzero(m_secretKey.data(), static_cast<std::size_t>(m_secretKey.size()));
}

QString ReleaseSigner::publicKeyHex() const
{
    return QString::fromLatin1(m_publicKey.toHex());
}

QString ReleaseSigner::fingerprint() const
{
    return releaseKeyFingerprint(m_publicKey);
}

QJsonObject ReleaseSigner::signature(const QString &version, const QList<ReleaseFile> &files) const
{
    QList<ReleaseManifest::Entry> entries;
    for (const ReleaseFile &file : files)
        entries.append({file.name, {file.sha256, file.size}});
    const QString manifest = ReleaseManifest::compose(releaseAppName, withoutLeadingV(version), entries);
    // The signature covers these exact UTF-8 bytes. The manifest text is returned beside it, and
    // changing even one character of it makes the signature invalid.
    const QByteArray message = manifest.toUtf8();
    QByteArray sig(crypto_sign_BYTES, Qt::Uninitialized);
    crypto_sign_detached(reinterpret_cast<unsigned char *>(sig.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char *>(m_secretKey.constData()));
    return {{QStringLiteral("manifest"), manifest},
            {QStringLiteral("sig"), QString::fromLatin1(sig.toBase64())},
            {QStringLiteral("key"), fingerprint()}};
}

QJsonObject ReleaseSigner::serverAnswer(const QString &version, const QList<ReleaseFile> &files, const QUrl &urlBase,
                                        const QString &notes) const
{
    QJsonArray entries;
    for (const ReleaseFile &file : files) {
        QUrl url = urlBase;
        QString path = url.path();
        // Without the slash the name would run into the last folder: "/files" and "/files/" both
        // give "/files/app.exe".
        if (!path.endsWith(u'/'))
            path += u'/';
        url.setPath(path + file.name);
        entries.append(QJsonObject{{QStringLiteral("name"), file.name},
                                   {QStringLiteral("url"), url.toString()},
                                   {QStringLiteral("sha256"), file.sha256},
                                   {QStringLiteral("size"), file.size}});
    }
    // The version goes out as it was given, while signature() strips a leading "v": for "v1.5.0"
    // the answer says "v1.5.0" and its manifest "1.5.0".
    return {{QStringLiteral("version"), version},
            {QStringLiteral("files"), entries},
            {QStringLiteral("signature"), signature(version, files)},
            {QStringLiteral("notes"), notes}};
}

} // namespace quorvel::tools
