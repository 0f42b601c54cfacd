#pragma once

#include <QString>
#include <QStringList>

// A deliberately plain restatement of the search rule, written without the engine's code, to check the engine's
// fast paths against.
namespace quorvel::test::search_reference {

// Lower-case, fold "ё", then the clean-up pattern as a regular expression, then trim.
QString normalize(const QString &text);
QStringList split(const QString &normalizedText);
// Full-matrix Levenshtein distance over UTF-16 code units.
int distance(const QString &a, const QString &b);
bool wordMatches(const QString &token, const QString &word);
bool matches(const QString &normalizedText, const QString &normalizedQuery);

} // namespace quorvel::test::search_reference
