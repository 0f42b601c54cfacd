#pragma once

#include <QString>

#include <optional>

namespace quorvel {

// A release version as the update flow compares it: three numbers and an optional build number.
struct ParsedVersion
{
    qint64 major = 0;
    qint64 minor = 0;
    qint64 patch = 0;
    qint64 build = 0;
    bool hasBuild = false;
};

// Finds a version anywhere in the text ("v1.4.2+17", "release 2.0.1 (build 7)", "1-2-3+4");
// absent when the text holds fewer than three numbers.
[[nodiscard]] std::optional<ParsedVersion> parseVersion(const QString &text);

// "major.minor.patch", plus "+build" when the text carries a build number; empty without a version.
[[nodiscard]] QString normalizeVersion(const QString &text);

// Negative when a is older than b, positive when newer, 0 when equal or when either has no
// version. A build number counts: 1.4.2 is older than 1.4.2+1.
[[nodiscard]] int compareVersions(const QString &a, const QString &b);

} // namespace quorvel
