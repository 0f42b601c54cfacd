#pragma once

#include <QChar>
#include <QStringList>
#include <QStringView>

namespace quorvel {

// How a phrase table that did not come from this program is laid out.
class CsvLayout
{
public:
    // Whether a row reads as one of the format: a text, then whole numbers (or nothing) for the
    // counters, and dates (or nothing) where the dates stand. A row of one cell does not: any line
    // of any text is one.
    [[nodiscard]] static bool looksLikePhraseRow(const QStringList &row);

    // ";", "," or a tab: the one under which the first line is the header (its first two cells
    // "text" and "usageCount"), else the one under which most of the first lines read as phrase
    // rows; ";" when none does. Quotes are honoured, so separators inside a quoted text do not count.
    [[nodiscard]] static QChar detectSeparator(QStringView text);
};

} // namespace quorvel
