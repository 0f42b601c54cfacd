#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace quorvel {

// What a phrase file (JSON, backup or CSV) holds, shown before the user decides how to import it.
struct ImportPreview
{
    qint64 phrasesCount = 0;
    qint64 tagsCount = 0;
    // "phrases", "backup", "csv", or whatever the file's "type" says.
    QString type;
    bool hasSettings = false;
    // At most three phrase texts, untrimmed, in file order.
    QStringList sampleTexts;
    // The file's own text, unchanged.
    std::optional<QString> exportedAt;

    friend bool operator==(const ImportPreview &, const ImportPreview &) = default;
};

} // namespace quorvel
