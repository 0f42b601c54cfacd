#pragma once

#include "core/features/transfer/ImportPreview.h"
#include "core/features/transfer/json/ParsedPhraseFile.h"
#include "core/features/transfer/json/PhraseFileContent.h"

#include <QByteArray>
#include <QSet>
#include <QStringView>

namespace quorvel {

// Reads JSON phrase files and backups into plain values; runs on a background worker. Every
// failure throws FormatError.
class PhraseJsonReader
{
public:
    // Fails for bytes that are not UTF-8 ("Invalid UTF-8 text"), nesting beyond maxJsonNesting
    // ("JSON nested too deeply ..."), malformed JSON (the decoder's message) and a top level that is
    // not an object ("Invalid json").
    [[nodiscard]] static ParsedPhraseFile parse(const QByteArray &bytes);
    // The tags and phrases the import takes, each history cut to its newest `historyLimit` entries
    // (a limit below 1 counts as 1), and the backup's settings of the right type. Fails for a colour
    // or counter of the wrong kind.
    [[nodiscard]] static PhraseFileContent read(const ParsedPhraseFile &file, qint64 historyLimit);
    // `libraryTexts` are the trimmed texts of the phrases already in the library.
    [[nodiscard]] static ImportPreview preview(const ParsedPhraseFile &file,
                                               const QSet<QStringView> &libraryTexts = {});
};

} // namespace quorvel
