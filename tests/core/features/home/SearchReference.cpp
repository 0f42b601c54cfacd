/*
 * Decides whether a text matches a search query, in the plainest way, as a yardstick for the
 * tests. Both sides go through normalize() first; matches() then tries the whole query as a
 * substring and after that compares word by word, allowing for typing errors.
 */
#include "SearchReference.h"

#include <QRegularExpression>
#include <algorithm>
#include <vector>

namespace quorvel::test::search_reference {

QString normalize(const QString &text)
{
    static const QRegularExpression cleanup(QStringLiteral("[^a-z\\x{0430}-\\x{044f}\\x{0451}0-9]+"));
    // Lower-casing comes first because the pattern keeps lower-case letters only. "Ёлка, 2 шт."
    // becomes "елка 2 шт".
    QString lower = text.toLower();
    lower.replace(QChar(0x0451), QChar(0x0435));
    return lower.replace(cleanup, QStringLiteral(" ")).trimmed();
}

QStringList split(const QString &normalizedText)
{
    QStringList words;
    // Splitting an empty text yields one empty piece, so without the check below it would count as
    // a word.
    for (const QString &piece : normalizedText.split(QLatin1Char(' '))) {
        if (!piece.isEmpty()) {
            words.append(piece);
        }
    }
    return words;
}

int distance(const QString &a, const QString &b)
{
    const auto rows = std::size_t(a.size()) + 1;
    const auto columns = std::size_t(b.size()) + 1;
    std::vector<std::vector<int>> table(rows, std::vector<int>(columns));
    for (std::size_t i = 0; i < rows; ++i) {
        table[i][0] = int(i);
    }
    for (std::size_t j = 0; j < columns; ++j) {
        table[0][j] = int(j);
    }
    for (std::size_t i = 1; i < rows; ++i) {
        for (std::size_t j = 1; j < columns; ++j) {
            const int cost = a.at(qsizetype(i) - 1) == b.at(qsizetype(j) - 1) ? 0 : 1;
            // The cheapest of deleting, inserting and replacing a character; "cat" to "cart" costs
            // 1.
            table[i][j] = std::min({table[i - 1][j] + 1, table[i][j - 1] + 1, table[i - 1][j - 1] + cost});
        }
    }
    return table[rows - 1][columns - 1];
}

bool wordMatches(const QString &token, const QString &word)
{
    if (word.contains(token)) {
        return true;
    }
    const qsizetype length = token.size();
    if (length < 3) {
        return false;
    }
    // Tokens of 3 or 4 characters allow one error, 5 to 7 two, longer ones three. "helo" finds
    // "hello", but not "helloworld", which is 6 edits away.
    const int allowed = length <= 4 ? 1 : (length <= 7 ? 2 : 3);
    return distance(token, word) <= allowed;
}

bool matches(const QString &normalizedText, const QString &normalizedQuery)
{
    if (normalizedQuery.isEmpty() || normalizedText.contains(normalizedQuery)) {
        return true;
    }
    const QStringList words = split(normalizedText);
    const QStringList tokens = split(normalizedQuery);
    if (words.isEmpty() || tokens.isEmpty()) {
        return false;
    }
    // Each token needs a matching word, in any order, and several tokens may share one word.
    return std::all_of(tokens.cbegin(), tokens.cend(), [&](const QString &token) {
        return std::any_of(words.cbegin(), words.cend(), [&](const QString &word) { return wordMatches(token, word); });
    });
}

} // namespace quorvel::test::search_reference
