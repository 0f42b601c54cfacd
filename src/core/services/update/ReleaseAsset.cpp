/*
 * Picks the installer to download from the "files" value of a server answer. Each entry passes
 * through a chain of checks on name, package kind and URL, and the first that meets them all wins;
 * a failing entry is skipped without ending the search. Fields are read through jsonTextForm(), so
 * a missing one becomes empty text and fails its check like any other bad value. The digest and
 * size are optional and do not disqualify an entry.
 */
#include "core/services/update/ReleaseAsset.h"

#include "core/services/update/ReleaseManifest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {
namespace {

// An installer needs both the prefix and the suffix: "Ferl-Setup-2.exe" matches, "ferl.exe" gives
// no kind at all.
std::optional<UpdatePackageKind> packageKind(const QString &name)
{
    const QString lower = name.toLower();
    if (lower.startsWith(QLatin1String("ferl-setup")) && lower.endsWith(QLatin1String(".exe")))
        return UpdatePackageKind::installer;
    if (lower.endsWith(QLatin1String(".msix")) || lower.endsWith(QLatin1String(".msixbundle")))
        return UpdatePackageKind::msix;
    return std::nullopt;
}

// Only web addresses: a file: or qrc: URL would make the program read its own disk.
std::optional<QUrl> downloadUrl(const QString &text)
{
    const QUrl url(text, QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")) || url.host().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> lowerHexDigest(const QJsonValue &value)
{
    static const QRegularExpression pattern(QRegularExpression::anchoredPattern(QStringLiteral("[0-9a-f]{64}")));
    // Lowered before the match, so upper-case digits are accepted and the result has one form.
    const QString digest = jsonTextForm(value).toLower();
    return pattern.match(digest).hasMatch() ? std::optional<QString>(digest) : std::nullopt;
}

std::optional<qint64> truncatedSize(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    // Casting a double outside the range of qint64 is undefined, hence the clamp first. 1024.9
    // becomes 1024, and 1e30 becomes the limit.
    constexpr double limit = 9.2e18; // inside the range of qint64
    return static_cast<qint64>(std::trunc(std::clamp(value.toDouble(), -limit, limit)));
}

} // namespace

QString jsonTextForm(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: return value.toString();
    case QJsonValue::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers below this bound are exact in a double and print without a fraction or
        // exponent: 3.0 gives "3". Others get 17 significant digits, enough to read the same
        // double back.
        if (std::trunc(number) == number && std::abs(number) < 9.0e15)
            return QString::number(static_cast<qint64>(number));
        return QString::number(number, 'g', 17);
    }
    case QJsonValue::Array:
        return QString::fromUtf8(QJsonDocument(value.toArray()).toJson(QJsonDocument::Compact));
    case QJsonValue::Object:
        return QString::fromUtf8(QJsonDocument(value.toObject()).toJson(QJsonDocument::Compact));
    case QJsonValue::Null:
    case QJsonValue::Undefined: break;
    }
    return {};
}

std::optional<ReleaseAsset> resolveReleaseAsset(const QJsonValue &files)
{
    // A value that is not an array yields an empty one here, so the loop is skipped and the result
    // is none.
    const QJsonArray entries = files.toArray();
    for (const QJsonValue &entry : entries) {
        if (!entry.isObject())
            continue;
        const QJsonObject file = entry.toObject();
        const QString name = jsonTextForm(file.value(QStringLiteral("name")));
        if (!isSafeReleaseFileName(name))
            continue;
        const auto kind = packageKind(name);
        if (!kind)
            continue;
        const auto url = downloadUrl(jsonTextForm(file.value(QStringLiteral("url"))));
        if (!url)
            continue;
        if (*kind != UpdatePackageKind::installer)
            continue; // recognised, but this program installs only through its EXE installer
        return ReleaseAsset{name, *url, lowerHexDigest(file.value(QStringLiteral("sha256"))),
                            truncatedSize(file.value(QStringLiteral("size"))), *kind};
    }
    return std::nullopt;
}

} // namespace quorvel
