#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace quorvel {

// Splits separated text into rows of cells. Quotes may enclose separators and line breaks; a
// doubled quote inside quotes is one quote; a quote never lands in a cell by itself, also not in
// the middle of an unquoted cell, where it starts quoting. LF, CR LF and a lone CR all end a row.
// Rows whose cells are all blank are dropped, and a byte-order mark at the very start is removed.
class CsvRowSplitter
{
public:
    static constexpr QChar defaultSeparator = u';';

    // Throws ImportFileError (unclosedQuote, with the line where the quote opens) when a quote is
    // still open at the end of the text.
    [[nodiscard]] static QList<QStringList> split(QStringView text, QChar separator = defaultSeparator);

    struct Head
    {
        QList<QStringList> rows;
        // The line of a quote still open where the reading stopped.
        std::optional<qint64> openQuoteLine;
    };
    // At most the first `maxRows` rows, for a look at the start of a file; never throws.
    [[nodiscard]] static Head head(QStringView text, QChar separator, qsizetype maxRows);
};

} // namespace quorvel
