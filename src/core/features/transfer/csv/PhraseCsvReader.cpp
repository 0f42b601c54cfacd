/*
 * Turns the bytes of a phrase table into import rows and sums them up for a preview. read decodes
 * the bytes, detects the separator, splits the text, removes a header and then converts the rows
 * by cell position: text, usage count, total, tags, creation date, update date. Bad numbers and
 * dates do not stop it, but undecodable bytes and an open quote throw. preview works from the
 * result of read, so its counts match the imported rows.
 */
#include "core/features/transfer/csv/PhraseCsvReader.h"

#include "core/features/transfer/common/ImportFileError.h"
#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/TransferFiles.h"
#include "core/features/transfer/csv/CsvHeader.h"
#include "core/features/transfer/csv/CsvLayout.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"
#include "core/platform/LegacyCodePage.h"

#include <QSet>
#include <algorithm>

namespace quorvel {

namespace {

struct DecodedText
{
    QString text;
    // Empty for UTF-8.
    QString encoding;
};

// UTF-8 as the format has it; a spreadsheet's "ANSI" save of Russian text otherwise.
DecodedText decode(const QByteArray &bytes)
{
    // UTF-8 must be tried first: a single-byte code page would accept much valid UTF-8 as well and
    // garble its Cyrillic letters.
    if (std::optional<QString> text = tryDecodeUtf8(bytes))
        return {std::move(*text), QString()};
    if (std::optional<QString> text = platform::decodeWindows1251(bytes))
        return {std::move(*text), PhraseCsvReader::fallbackEncoding.toString()};
    throw ImportFileError(ImportFileError::Problem::unknownEncoding, std::nullopt,
                          QStringLiteral("Text is neither UTF-8 nor Windows-1251"));
}

QString cell(const QStringList &row, qsizetype index)
{
    // Rows may be short; a missing cell reads as empty and so takes the same defaults.
    return index < row.size() ? row.at(index) : QString();
}

std::optional<qint64> parseInteger(const QString &text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

QStringList splitTagNames(const QString &field)
{
    QStringList names;
    // The field "work| |home" gives "work" and "home".
    for (const QStringView part : QStringView(field).split(u'|')) {
        const QStringView name = part.trimmed();
        if (!name.isEmpty())
            names.append(name.toString());
    }
    return names;
}

} // namespace

CsvImportData PhraseCsvReader::read(const QByteArray &bytes)
{
    CsvImportData data;
    DecodedText decoded = decode(bytes);
    data.encoding = std::move(decoded.encoding);
    QList<QStringList> rows = CsvRowSplitter::split(decoded.text, CsvLayout::detectSeparator(decoded.text));
    // The cells own their characters, so the whole text can be released before the rows are
    // converted.
    decoded.text.clear();
    const bool hasHeader = !rows.isEmpty() && isCsvHeader(rows.first());
    if (hasHeader)
        rows.removeFirst();

    qsizetype phraseLikeRows = 0;
    QSet<QString> seenTags;
    for (const QStringList &row : std::as_const(rows)) {
        if (row.isEmpty())
            continue;
        if (!hasHeader && CsvLayout::looksLikePhraseRow(row))
            ++phraseLikeRows;
        CsvImportRow parsed;
        parsed.text = cell(row, 0);
        // Only the test is trimmed; the stored text keeps its outer spaces.
        if (parsed.text.trimmed().isEmpty())
            continue;
        parsed.usageCount = parseInteger(cell(row, 1)).value_or(0);
        // A row "hello;7" gets 7 for both counters; with no readable number both are 0.
        parsed.totalUsageCount = parseInteger(cell(row, 2)).value_or(parsed.usageCount);
        parsed.tags = splitTagNames(cell(row, 3));
        for (const QString &name : std::as_const(parsed.tags)) {
            if (!seenTags.contains(name)) {
                seenTags.insert(name);
                data.tagNames.append(name);
            }
        }
        parsed.createdAt = parseIsoDateTime(cell(row, 4));
        parsed.updatedAt = parseIsoDateTime(cell(row, 5));
        data.rows.append(std::move(parsed));
    }
    // Half is enough: 2 phrase-like rows of 4 pass, 1 of 3 does not. Rows skipped for blank text
    // still count in the total, and a file with no rows passes.
    data.looksLikePhraseTable = hasHeader || 2 * phraseLikeRows >= rows.size();
    return data;
}

ImportPreview PhraseCsvReader::preview(const CsvImportData &data, const QSet<QStringView> &libraryTexts)
{
    ImportPreview preview;
    preview.type = QStringLiteral("csv");
    preview.phrasesCount = data.rows.size();
    for (qsizetype i = 0; i < std::min<qsizetype>(data.rows.size(), 3); ++i)
        preview.sampleTexts.append(data.rows.at(i).text);
    preview.tagsCount = data.tagNames.size();
    if (!libraryTexts.isEmpty()) {
        preview.duplicatesCount = std::count_if(data.rows.cbegin(), data.rows.cend(), [&](const CsvImportRow &row) {
            // The library texts are trimmed, so the row's text must be too; two equal rows count
            // twice.
            return libraryTexts.contains(QStringView(row.text).trimmed());
        });
    }
    if (!data.encoding.isEmpty())
        preview.encoding = data.encoding;
    preview.looksLikePhraseExport = data.looksLikePhraseTable;
    return preview;
}

} // namespace quorvel
