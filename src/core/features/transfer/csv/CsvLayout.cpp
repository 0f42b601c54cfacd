/*
 * Guesses the separator of a table by splitting its first rows once per candidate and judging the
 * result. A recognised header settles the choice at once; otherwise the candidate with the most
 * rows shaped like phrases wins. The sample comes from CsvRowSplitter::head, which does not throw
 * on an open quote, so such a quote cannot fail the guess.
 */
#include "core/features/transfer/csv/CsvLayout.h"

#include "core/features/transfer/common/IsoDateTime.h"
#include "core/features/transfer/csv/CsvHeader.h"
#include "core/features/transfer/csv/CsvRowSplitter.h"

#include <array>

namespace quorvel {

namespace {

// Enough lines to see past a title line or two, few enough to cost nothing on a large file.
constexpr qsizetype sampleRows = 20;

bool isBlankOr(QStringView cell, bool (*test)(QStringView))
{
    const QStringView trimmed = cell.trimmed();
    return trimmed.isEmpty() || test(trimmed);
}

bool isWholeNumber(QStringView cell)
{
    bool ok = false;
    (void)cell.toLongLong(&ok, 10);
    return ok;
}

bool isDate(QStringView cell)
{
    return parseIsoDateTime(cell).has_value();
}

} // namespace

bool CsvLayout::looksLikePhraseRow(const QStringList &row)
{
    if (row.size() < 2 || row.first().trimmed().isEmpty())
        return false;
    // Missing trailing cells are accepted: "hello;7" passes, while "hello;often" fails at cell 1.
    for (const qsizetype counter : {1, 2}) {
        if (counter < row.size() && !isBlankOr(row.at(counter), isWholeNumber))
            return false;
    }
    // Cell 3 holds tag names and is skipped because any text is valid there.
    for (const qsizetype date : {4, 5}) {
        if (date < row.size() && !isBlankOr(row.at(date), isDate))
            return false;
    }
    return true;
}

QChar CsvLayout::detectSeparator(QStringView text)
{
    static constexpr std::array<QChar, 3> candidates{CsvRowSplitter::defaultSeparator, u',', u'\t'};
    QChar best = CsvRowSplitter::defaultSeparator;
    qsizetype bestScore = 0;
    for (const QChar separator : candidates) {
        const QList<QStringList> rows = CsvRowSplitter::head(text, separator, sampleRows).rows;
        if (rows.isEmpty())
            continue;
        // A lone "text" cell looks the same under any separator, so it proves nothing; two cells
        // are needed.
        if (rows.first().size() >= 2 && isCsvHeader(rows.first()))
            return separator;
        const qsizetype score = std::count_if(rows.cbegin(), rows.cend(), &CsvLayout::looksLikePhraseRow);
        // Ties keep the earlier candidate: the program's own separator first.
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

} // namespace quorvel
