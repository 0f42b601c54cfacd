/*
 * Checks a release signature in fixed steps: shape of the JSON value, choice of a trusted key by
 * fingerprint, decoding, Ed25519 verification, and then parsing of the manifest. Each step throws
 * its own reason, so a later step can rely on the earlier ones. The file list is handed out at the
 * very end, once app name and version match too.
 */
#include "core/services/update/ReleaseSignature.h"

#include "core/services/update/UpdateBuildConfig.h"

#include <QCryptographicHash>
#include <QJsonObject>
#include <QRegularExpression>

#include <sodium.h>

#include <optional>

namespace quorvel {
namespace {

std::optional<QByteArray> decodePublicKey(const QString &hex)
{
    // Anchored at both ends, so 63 or 65 digits fail as well; the decoded key is therefore exactly
    // 32 bytes, the length the verify call reads.
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    if (!pattern.match(hex).hasMatch())
        return std::nullopt;
    return QByteArray::fromHex(hex.toLatin1());
}

// The answer merely names a key by fingerprint; the key bytes come from trustedKeys. Malformed
// entries are skipped rather than ending the search.
std::optional<QByteArray> findSigningKey(const QString &fingerprint, const QStringList &trustedKeys)
{
    for (const QString &hex : trustedKeys) {
        const auto key = decodePublicKey(hex);
        if (key && releaseKeyFingerprint(*key) == fingerprint)
            return key;
    }
    return std::nullopt;
}

// Standard alphabet with padding and nothing else: no whitespace, no URL-safe letters, no
// missing "=" and no trailing bytes after the padding.
std::optional<QByteArray> decodeSignature(const QString &text)
{
    const QByteArray encoded = text.toUtf8();
    QByteArray decoded(crypto_sign_BYTES, Qt::Uninitialized);
    std::size_t decodedLength = 0;
    const char *end = nullptr;
    const int status = sodium_base642bin(reinterpret_cast<unsigned char *>(decoded.data()),
                                         static_cast<std::size_t>(decoded.size()), encoded.constData(),
                                         static_cast<std::size_t>(encoded.size()), nullptr, &decodedLength, &end,
                                         sodium_base64_VARIANT_ORIGINAL);
    // Because an end pointer is passed, sodium reports success even when characters follow the
    // encoded part, so end has to be compared too. The 64 signature bytes take 88 characters
    // including "==".
    if (status != 0 || end != encoded.constData() + encoded.size() || decodedLength != crypto_sign_BYTES)
        return std::nullopt;
    return decoded;
}

bool ensureSodium()
{
    // sodium_init gives 0 on the first success and 1 when already initialised, so both count as
    // ready; the static runs it once.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

} // namespace

QString releaseKeyFingerprint(const QByteArray &publicKey)
{
    return QString::fromLatin1(QCryptographicHash::hash(publicKey, QCryptographicHash::Sha256).toHex().left(16));
}

QStringList builtInReleasePublicKeys()
{
    return {QString::fromLatin1(updatebuild::releasePublicKey1), QString::fromLatin1(updatebuild::releasePublicKey2)};
}

SignedFiles verifyReleaseSignature(const QJsonValue &signature, const QString &expectedVersion,
                                   const QStringList &trustedKeys)
{
    using namespace releasesignature;
    const QJsonObject object = signature.toObject();
    const QJsonValue manifest = object.value(QStringLiteral("manifest"));
    const QJsonValue sig = object.value(QStringLiteral("sig"));
    const QJsonValue key = object.value(QStringLiteral("key"));
    // toObject() yields an empty object for other JSON types, so the reads above cannot fail and
    // every wrong shape ends here.
    if (!signature.isObject() || !manifest.isString() || !sig.isString() || !key.isString())
        throw ReleaseSignatureException(notSigned);

    const auto signingKey = findSigningKey(key.toString(), trustedKeys);
    if (!signingKey)
        throw ReleaseSignatureException(unknownKey);

    const auto signatureBytes = decodeSignature(sig.toString());
    if (!signatureBytes)
        throw ReleaseSignatureException(damagedSignature);

    const QByteArray message = manifest.toString().toUtf8();
    if (!ensureSodium()
        || crypto_sign_verify_detached(reinterpret_cast<const unsigned char *>(signatureBytes->constData()),
                                       reinterpret_cast<const unsigned char *>(message.constData()),
                                       static_cast<unsigned long long>(message.size()),
                                       reinterpret_cast<const unsigned char *>(signingKey->constData()))
               != 0)
        throw ReleaseSignatureException(badSignature);

    // Parsing waits until the signature holds, and reads the same string whose UTF-8 bytes were
    // verified.
    const auto parsed = ReleaseManifest::parse(manifest.toString());
    if (!parsed)
        throw ReleaseSignatureException(damagedManifest);
    // A genuine signature for another version is refused here, so an old manifest cannot vouch for
    // a different release.
    if (parsed->appName() != releaseAppName || parsed->version() != expectedVersion)
        throw ReleaseSignatureException(wrongRelease);
    return parsed->files();
}

} // namespace quorvel
