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
    // Phrases whose trimmed text the library already holds: what an append that skips repeats
    // leaves out.
    qint64 duplicatesCount = 0;
    // The code page a CSV file was read in when it was not UTF-8.
    std::optional<QString> encoding;
    // False for a CSV file that reads as no phrase table at all (no header, and most lines not
    // phrase rows).
    bool looksLikePhraseExport = true;

    friend bool operator==(const ImportPreview &, const ImportPreview &) = default;
};

} // namespace quorvel
