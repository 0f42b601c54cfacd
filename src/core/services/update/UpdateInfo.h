#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace quorvel {

// The result of a successful update check. When an update is offered, the digest and size come
// from the signed release manifest, never from the unsigned part of the server's answer.
struct UpdateInfo
{
    QString currentVersion; // the running version as passed to the check
    QString latestVersion;  // the server's version, normalised
    bool hasUpdate = false;
    QString notes; // trimmed release notes, empty when absent
    std::optional<QString> assetName;
    std::optional<QUrl> assetUrl;
    std::optional<QString> sha256; // 64 lower-case hexadecimal digits
    std::optional<qint64> size;

    friend bool operator==(const UpdateInfo &, const UpdateInfo &) = default;
};

} // namespace quorvel
