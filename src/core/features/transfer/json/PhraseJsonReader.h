#pragma once

#include "core/features/transfer/ImportPreview.h"
#include "core/features/transfer/json/PhraseFileContent.h"

#include <QByteArray>

namespace quorvel {

// Reads JSON phrase files and backups into plain values; runs on a background worker. Every
// failure throws FormatError: bytes that are not UTF-8 ("Invalid UTF-8 text"), malformed JSON (the
// decoder's message), a top level that is not an object ("Invalid json"), and a colour or counter
// of the wrong kind.
class PhraseJsonReader
{
public:
    // The tags and phrases the import takes, each history cut to its newest `historyLimit` entries
    // (a limit below 1 counts as 1), and the backup's settings of the right type.
    [[nodiscard]] static PhraseFileContent read(const QByteArray &bytes, qint64 historyLimit);
    [[nodiscard]] static ImportPreview preview(const QByteArray &bytes);
};

} // namespace quorvel
