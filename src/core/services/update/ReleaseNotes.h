#pragma once

#include <QList>
#include <QString>

namespace quorvel {

// One line of release notes as the update dialog shows it. The notes know three kinds of line
// only; emphasis, links and numbered lists stay as written.
struct ReleaseNoteLine
{
    enum class Kind { heading, bullet, text };

    Kind kind = Kind::text;
    QString text;

    friend bool operator==(const ReleaseNoteLine &, const ReleaseNoteLine &) = default;
};

// Splits release notes into trimmed, non-blank lines: "#" lines are headings without their
// leading marks, "- " and "* " lines are bullets without their marker, the rest plain text.
// Empty when nothing but white space is left.
[[nodiscard]] QList<ReleaseNoteLine> parseReleaseNotes(const QString &notes);

} // namespace quorvel
