#pragma once

#include "core/features/transfer/ImportPreview.h"
#include "core/features/transfer/csv/CsvImportData.h"

#include <QByteArray>
#include <QSet>
#include <QStringView>

namespace quorvel {

// Reads phrase tables into plain values; runs on a background worker. The program writes UTF-8
// with ";"; files from spreadsheets may come in Windows-1251 and with "," or tabs, and are read
// as well. Unparsable numbers and dates fall back to defaults. Fails with ImportFileError for a
// quote that never closes and for bytes that are neither UTF-8 nor Windows-1251.
class PhraseCsvReader
{
public:
    static constexpr QLatin1StringView fallbackEncoding{"Windows-1251"};

    [[nodiscard]] static CsvImportData read(const QByteArray &bytes);
    // Counted from the rows the import takes: the same rows, texts and distinct tag names.
    // `libraryTexts` are the trimmed texts of the phrases already in the library.
    [[nodiscard]] static ImportPreview preview(const CsvImportData &data, const QSet<QStringView> &libraryTexts = {});
};

} // namespace quorvel
