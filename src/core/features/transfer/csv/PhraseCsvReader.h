#pragma once

#include "core/features/transfer/ImportPreview.h"
#include "core/features/transfer/csv/CsvImportData.h"

#include <QByteArray>

namespace quorvel {

// Reads semicolon-separated phrase tables into plain values; runs on a background worker. Only
// bytes that are not UTF-8 fail (FormatError "Invalid UTF-8 text"); unparsable numbers and dates
// fall back to defaults.
class PhraseCsvReader
{
public:
    [[nodiscard]] static CsvImportData read(const QByteArray &bytes);
    // Counted from the rows the import takes: the same rows, texts and distinct tag names.
    [[nodiscard]] static ImportPreview preview(const CsvImportData &data);
};

} // namespace quorvel
