#include "core/features/transfer/csv/CsvRowSplitter.h"

namespace quorvel {

namespace {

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
    [[nodiscard]] QList<QStringList> takeRows() { return std::move(m_rows); }

private:
    QString m_field;
    QStringList m_row;
    QList<QStringList> m_rows;
};

} // namespace

QList<QStringList> CsvRowSplitter::split(QStringView text)
{
    RowBuilder builder;
    bool inQuotes = false;
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            if (inQuotes && i + 1 < size && text[i + 1] == u'"') {
                builder.appendChar(c);
                ++i;
            } else {
                inQuotes = !inQuotes;
            }
        } else if (inQuotes) {
            builder.appendChar(c);
        } else if (c == u';') {
            builder.endField();
        } else if (c == u'\n' || c == u'\r') {
            builder.endRow();
            if (c == u'\r' && i + 1 < size && text[i + 1] == u'\n')
                ++i;
        } else {
            builder.appendChar(c);
        }
    }
    if (builder.hasContent())
        builder.endRow();

    QList<QStringList> rows = builder.takeRows();
    if (!rows.isEmpty() && !rows.first().isEmpty() && rows.first().first().startsWith(QChar(0xFEFF)))
        rows.first().first().remove(0, 1);
    return rows;
}

} // namespace quorvel
