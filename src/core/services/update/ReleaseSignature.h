#pragma once

#include "core/common/Errors.h"
#include "core/services/update/ReleaseManifest.h"

#include <QByteArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace quorvel {

// A release that cannot be proven to come from the maker. message() is the text form
// "ReleaseSignatureException: <reason>"; reason() is the Russian text alone.
class ReleaseSignatureException : public QuorvelError
{
public:
    explicit ReleaseSignatureException(const QString &reason)
        : QuorvelError(QStringLiteral("ReleaseSignatureException: ") + reason), m_reason(reason)
    {
    }

    [[nodiscard]] const QString &reason() const noexcept { return m_reason; }

private:
    QString m_reason;
};

namespace releasesignature {
inline const QString notSigned = QStringLiteral("версия не подписана");
inline const QString unknownKey = QStringLiteral("подписано неизвестным ключом");
inline const QString damagedSignature = QStringLiteral("подпись повреждена");
inline const QString badSignature = QStringLiteral("подпись не сходится");
inline const QString damagedManifest = QStringLiteral("манифест повреждён");
inline const QString wrongRelease = QStringLiteral("подпись от другого приложения или другой версии");
inline const QString fileNotSigned = QStringLiteral("файла нет в подписи");
} // namespace releasesignature

// The application name every manifest of this program must carry.
inline const QString releaseAppName = QStringLiteral("ferl");

// The first 16 lower-case hexadecimal digits of the SHA-256 of the 32 public key bytes.
[[nodiscard]] QString releaseKeyFingerprint(const QByteArray &publicKey);

// The release-signing keys built into the program (64 lower-case hexadecimal digits each; an
// empty or malformed setting is skipped when verifying).
[[nodiscard]] QStringList builtInReleasePublicKeys();

// Proves the "signature" value of the server's answer with one of the trusted Ed25519 keys and
// yields the signed files. expectedVersion is the server's version without one leading "v".
// Throws ReleaseSignatureException with the reason of the first check that fails.
[[nodiscard]] SignedFiles verifyReleaseSignature(const QJsonValue &signature, const QString &expectedVersion,
                                                 const QStringList &trustedKeys = builtInReleasePublicKeys());

} // namespace quorvel
