#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace quorvel {

// A titled group of items inside one version; the title is empty for items written before any
// section heading.
struct ChangelogSection
{
    QString title;
    QStringList items;

    friend bool operator==(const ChangelogSection &, const ChangelogSection &) = default;
};

// One version of the change log, in file order.
struct ChangelogEntry
{
    QString version;
    // YYYY-MM-DD as written in the heading.
    QString date;
    QList<ChangelogSection> sections;

    friend bool operator==(const ChangelogEntry &, const ChangelogEntry &) = default;
};

} // namespace quorvel
