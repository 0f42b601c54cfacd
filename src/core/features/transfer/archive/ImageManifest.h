#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// An image filter as an archive's manifest describes it. The name is trimmed and never empty.
struct ImageExportFilter
{
    QString id;
    QString name;
    quint32 colorValue = 0;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
};

// An image as an archive's manifest describes it. The title is trimmed and never empty; the
// description, when present, is not blank and kept untrimmed.
struct ImageExportCard
{
    QString id;
    QString title;
    std::optional<QString> description;
    QStringList filterIds;
    // The entry name below "files/"; a key into the archive, never a path.
    QString fileName;
    std::optional<QDateTime> createdAt;
    std::optional<QDateTime> updatedAt;
};

// What an import takes from "images.json".
struct ImageManifest
{
    QList<ImageExportFilter> filters;
    QList<ImageExportCard> images;
    std::optional<QString> exportedAt;
};

} // namespace quorvel
