#pragma once

#include "core/features/changelog/ChangelogEntry.h"

#include <QList>
#include <QLocale>
#include <QString>

namespace quorvel {

// Reads the shipped change log: a small line grammar, not Markdown. A version starts at a line
// "## [version] - YYYY-MM-DD", a section at "### title", and every other non-empty line of a
// version is an item ("- " taken off when it leads). Inline Markdown stays as written.
class ChangelogParser
{
public:
    ChangelogParser() = delete;

    // Never fails: what does not fit the grammar is dropped or kept as an item.
    [[nodiscard]] static QList<ChangelogEntry> parse(const QString &text);

    // "2025-03-07" as "7 марта 2025 г." (the " г." only for a Russian locale); a date that is not
    // three numbers with a month of 1..12 comes back unchanged.
    [[nodiscard]] static QString formatDate(const QString &date, const QLocale &locale);
};

} // namespace quorvel
