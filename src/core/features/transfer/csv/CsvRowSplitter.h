#pragma once

#include <QList>
#include <QStringList>
#include <QStringView>

namespace quorvel {

// Splits semicolon-separated text into rows of cells. Quotes may enclose separators and line
// breaks; a doubled quote inside quotes is one quote; a quote never lands in a cell by itself, also
// not in the middle of an unquoted cell, where it starts quoting. LF, CR LF and a lone CR all end a
// row. Rows whose cells are all blank are dropped, and a byte-order mark at the very start is
// removed.
class CsvRowSplitter
{
public:
    [[nodiscard]] static QList<QStringList> split(QStringView text);
};

} // namespace quorvel
