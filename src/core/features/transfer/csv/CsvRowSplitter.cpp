/*
 * Turns text into rows of cells in one pass over the characters. splitRows tracks the quote state
 * and hands characters, field ends and row ends to RowBuilder, which collects them and drops blank
 * rows. split and head share this pass: split reads everything and throws on an open quote, while
 * head stops at a row limit and only reports it.
 */
#include "core/features/transfer/csv/CsvRowSplitter.h"

#include "core/features/transfer/common/ImportFileError.h"

namespace quorvel {

namespace {

// Holds one unfinished cell, one unfinished row and the finished rows. Dropped blank rows do not
// count towards rowCount, so a row limit means kept rows.
class RowBuilder
{
public:
    void appendChar(QChar c) { m_field += c; }

    void endField()
    {
        m_row.append(m_field);
        m_field.clear();
    }

    void endRow()
    {
        endField();
        const bool blank = std::all_of(m_row.cbegin(), m_row.cend(),
                                       [](const QString &cell) { return cell.trimmed().isEmpty(); });
        if (!blank)
            m_rows.append(m_row);
        m_row.clear();
    }

    [[nodiscard]] bool hasContent() const { return !m_field.isEmpty() || !m_row.isEmpty(); }
    [[nodiscard]] qsizetype rowCount() const { return m_rows.size(); }
    [[nodiscard]] QList<QStringList> takeRows() { return std::move(m_rows); }

private:
    QString m_field;
    QStringList m_row;
    QList<QStringList> m_rows;
};

// Reads rows until the end of the text or until `maxRows` rows are complete (a negative limit: no
// limit).
CsvRowSplitter::Head splitRows(QStringView text, QChar separator, qsizetype maxRows)
{
    RowBuilder builder;
    bool inQuotes = false;
    qint64 line = 1;
    qint64 quoteLine = 1;
    const qsizetype size = text.size();
    qsizetype i = 0;
    for (; i < size && (maxRows < 0 || builder.rowCount() < maxRows); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            // Traced on "a""b": the first quote opens, the middle pair adds one quote and skips a
            // character, the last closes, giving a"b.
            if (inQuotes && i + 1 < size && text[i + 1] == u'"') {
                builder.appendChar(c);
                ++i;
            } else {
                inQuotes = !inQuotes;
                quoteLine = line;
            }
        } else if (c == u'\n' || c == u'\r') {
            if (inQuotes) {
                builder.appendChar(c);
            } else {
                builder.endRow();
                if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                    ++i;
            }
            // CR LF is one line break, inside quotes too.
            if (!(c == u'\r' && i + 1 < size && text[i + 1] == u'\n'))
                ++line;
        } else if (inQuotes) {
            builder.appendChar(c);
        } else if (c == separator) {
            builder.endField();
        } else {
            builder.appendChar(c);
        }
    }
    // When the row limit stops the loop early, the rest is unread, so neither an unfinished row
    // nor an open quote is judged.
    const bool atEnd = i >= size;
    if (atEnd && builder.hasContent())
        builder.endRow();

    CsvRowSplitter::Head head{builder.takeRows(), std::nullopt};
    if (atEnd && inQuotes)
        head.openQuoteLine = quoteLine;
    // The mark is an ordinary character to the loop, so it ends up at the front of the first cell,
    // even before an opening quote.
    QList<QStringList> &rows = head.rows;
    if (!rows.isEmpty() && !rows.first().isEmpty() && rows.first().first().startsWith(QChar(0xFEFF)))
        rows.first().first().remove(0, 1);
    return head;
}

} // namespace

QList<QStringList> CsvRowSplitter::split(QStringView text, QChar separator)
{
    Head head = splitRows(text, separator, -1);
    if (head.openQuoteLine) {
        throw ImportFileError(ImportFileError::Problem::unclosedQuote, head.openQuoteLine,
                              QStringLiteral("Unclosed quote at line ") + QString::number(*head.openQuoteLine));
    }
    return std::move(head.rows);
}

CsvRowSplitter::Head CsvRowSplitter::head(QStringView text, QChar separator, qsizetype maxRows)
{
    return splitRows(text, separator, maxRows);
}

} // namespace quorvel
