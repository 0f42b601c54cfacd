// The "signature" value of an update answer, proved against a trusted key. Odd first byte: the rest
// is the whole value as JSON. Even first byte: the rest is a manifest text, signed here with the
// trusted key, so that the checks behind the signature are reached as well. Whatever is accepted
// must name only plain file names.

#include "FuzzSupport.h"

#include "core/services/update/ReleaseManifest.h"
#include "core/services/update/ReleaseSignature.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdlib>
#include <sodium.h>

using namespace quorvel;

namespace {

struct TrustedKey
{
    QByteArray publicKey = QByteArray(crypto_sign_PUBLICKEYBYTES, Qt::Uninitialized);
    QByteArray secretKey = QByteArray(crypto_sign_SECRETKEYBYTES, Qt::Uninitialized);

    TrustedKey()
    {
        if (sodium_init() < 0)
            std::abort();
        const QByteArray seed(crypto_sign_SEEDBYTES, '\x2a');
        crypto_sign_seed_keypair(reinterpret_cast<unsigned char *>(publicKey.data()),
                                 reinterpret_cast<unsigned char *>(secretKey.data()),
                                 reinterpret_cast<const unsigned char *>(seed.constData()));
    }

    [[nodiscard]] QString sign(const QByteArray &message) const
    {
        QByteArray signature(crypto_sign_BYTES, Qt::Uninitialized);
        crypto_sign_detached(reinterpret_cast<unsigned char *>(signature.data()), nullptr,
                             reinterpret_cast<const unsigned char *>(message.constData()),
                             static_cast<unsigned long long>(message.size()),
                             reinterpret_cast<const unsigned char *>(secretKey.constData()));
        return QString::fromLatin1(signature.toBase64());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const TrustedKey trusted;
    static const QStringList trustedKeys{QString::fromLatin1(trusted.publicKey.toHex())};
    if (size == 0)
        return 0;
    const QByteArray input = fuzz::bytes(data + 1, size - 1);

    QJsonValue signature;
    if (data[0] % 2 == 1) {
        const QJsonDocument document = QJsonDocument::fromJson(input);
        signature = document.isArray() ? QJsonValue(document.array()) : QJsonValue(document.object());
    } else {
        const QString manifest = QString::fromUtf8(input);
        QJsonObject object;
        object.insert(QStringLiteral("manifest"), manifest);
        object.insert(QStringLiteral("sig"), trusted.sign(manifest.toUtf8()));
        object.insert(QStringLiteral("key"), releaseKeyFingerprint(trusted.publicKey));
        signature = object;
    }
    try {
        const SignedFiles files = verifyReleaseSignature(signature, QStringLiteral("1.0.0"), trustedKeys);
        for (auto it = files.cbegin(); it != files.cend(); ++it) {
            if (!isSafeReleaseFileName(it.key()) || it.value().size < 0)
                std::abort();
        }
    } catch (const ReleaseSignatureException &) {
    }
    return 0;
}
