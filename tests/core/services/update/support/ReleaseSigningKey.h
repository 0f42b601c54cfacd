#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace quorvel::test {

// A fresh Ed25519 key pair, as the maker would hold it, for signing release manifests in tests.
class ReleaseSigningKey
{
public:
    ReleaseSigningKey();

    [[nodiscard]] QString publicKeyHex() const;
    [[nodiscard]] QString fingerprint() const;
    [[nodiscard]] QByteArray sign(const QByteArray &message) const;
    // {"manifest", "sig" (standard Base64), "key" (fingerprint)} over the manifest text.
    [[nodiscard]] QJsonObject signatureFor(const QString &manifest) const;

private:
    QByteArray m_publicKey;
    QByteArray m_secretKey;
};

} // namespace quorvel::test
