/*
 * Makes an Ed25519 key pair with libsodium on construction and keeps it for the object's lifetime.
 * The public half goes out as hex or as a fingerprint, and the secret half is used only inside
 * sign(), on which signatureFor() builds its JSON object.
 */
#include "ReleaseSigningKey.h"

#include "core/services/update/ReleaseSignature.h"

#include <sodium.h>

namespace quorvel::test {

ReleaseSigningKey::ReleaseSigningKey()
    : m_publicKey(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized), m_secretKey(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized)
{
    // A repeated call returns 1, which is fine when a test holds several keys; only a negative
    // result is a failure.
    if (sodium_init() < 0)
        qFatal("libsodium could not be initialised");
    crypto_sign_keypair(reinterpret_cast<unsigned char *>(m_publicKey.data()),
                        reinterpret_cast<unsigned char *>(m_secretKey.data()));
}

QString ReleaseSigningKey::publicKeyHex() const
{
    return QString::fromLatin1(m_publicKey.toHex());
}

QString ReleaseSigningKey::fingerprint() const
{
    return releaseKeyFingerprint(m_publicKey);
}

QByteArray ReleaseSigningKey::sign(const QByteArray &message) const
{
    QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
    // The length output can be null because a detached signature has the fixed size
    // crypto_sign_BYTES, already allocated above.
    crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                         reinterpret_cast<const unsigned char *>(message.constData()),
                         static_cast<unsigned long long>(message.size()),
                         reinterpret_cast<const unsigned char *>(m_secretKey.constData()));
    return signature;
}

QJsonObject ReleaseSigningKey::signatureFor(const QString &manifest) const
{
    // The signature covers the UTF-8 bytes of the text, so a verifier must encode it the same way.
    return {{QStringLiteral("manifest"), manifest},
            {QStringLiteral("sig"), QString::fromLatin1(sign(manifest.toUtf8()).toBase64())},
            {QStringLiteral("key"), fingerprint()}};
}

} // namespace quorvel::test
