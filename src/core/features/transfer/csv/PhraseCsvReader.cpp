#include "core/features/transfer/csv/PhraseCsvReader.h"

#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/common/TransferFiles.h"
#include "core/features/transfer/csv/CsvHeader.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"

#include <QSet>
#include <algorithm>

namespace quorvel {

namespace {

// The rows after the header, if the first row is one.
QList<QStringList> dataRows(const QByteArray &bytes)
{
    QList<QStringList> rows = CsvRowSplitter::split(decodeUtf8Strict(bytes));
    if (!rows.isEmpty() && isCsvHeader(rows.first()))
        rows.removeFirst();
    return rows;
}

QString cell(const QStringList &row, qsizetype index)
{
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
    QSet<QString> seenTags;
    for (const QStringList &row : dataRows(bytes)) {
        if (row.isEmpty())
            continue;
        CsvImportRow parsed;
        parsed.text = cell(row, 0);
        if (parsed.text.trimmed().isEmpty())
            continue;
        parsed.usageCount = parseInteger(cell(row, 1)).value_or(0);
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
    return data;
}

ImportPreview PhraseCsvReader::preview(const CsvImportData &data)
{
    ImportPreview preview;
    preview.type = QStringLiteral("csv");
    preview.phrasesCount = data.rows.size();
    for (qsizetype i = 0; i < std::min<qsizetype>(data.rows.size(), 3); ++i)
        preview.sampleTexts.append(data.rows.at(i).text);
    preview.tagsCount = data.tagNames.size();
    return preview;
}

} // namespace quorvel
