#pragma once

#include "core/services/update/UpdateTypes.h"

#include <QJsonValue>
#include <QString>
#include <QUrl>

#include <optional>

namespace quorvel {

// An installer file offered by the server's answer, before the signature has vouched for it.
struct ReleaseAsset
{
    QString name;
    QUrl url;
    std::optional<QString> sha256;
    std::optional<qint64> size;
    UpdatePackageKind kind = UpdatePackageKind::installer;
};

// The first EXE installer ("ferl-setup*.exe", any letter case) among the "files" of an answer.
// Entries with an unsafe name or a URL that is not absolute http(s) are skipped; MSIX packages
// are recognised but never chosen.
[[nodiscard]] std::optional<ReleaseAsset> resolveReleaseAsset(const QJsonValue &files);

// The text form of a JSON value: strings as they are, numbers and booleans written out, absent
// and null as the empty text.
[[nodiscard]] QString jsonTextForm(const QJsonValue &value);

} // namespace quorvel
