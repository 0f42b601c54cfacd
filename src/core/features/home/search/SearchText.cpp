#include "core/features/home/search/SearchText.h"

namespace quorvel {

QString normalizeSearchText(QStringView text)
{
    // A hand-written scan instead of a regular expression: it keeps exactly the units of the clean-up class
    // "[^a-z\u0430-\u044f\u04510-9]+" and turns every run of the others into one space, but costs one pass and one
    // allocation, which matters when a whole library is normalised after every change of the list. "ё" never
    // reaches the class test because it is folded into "е" first; surrogate halves are separators like the
    // characters they encode.
    const QString lower = text.toString().toLower();
    QString result;
    result.reserve(lower.size());
    bool pendingSpace = false;
    for (const QChar ch : lower) {
        char16_t unit = ch.unicode();
        if (unit == u'\u0451') {
            unit = u'\u0435';
        }
        if (!isSearchWordUnit(unit)) {
            pendingSpace = !result.isEmpty();
            continue;
        }
        if (pendingSpace) {
            result.append(QLatin1Char(' '));
            pendingSpace = false;
        }
        result.append(QChar(unit));
    }
    return result;
}

QStringList splitWords(QStringView normalizedText)
{
    QStringList words;
    for (const QStringView word : normalizedText.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        words.append(word.toString());
    }
    return words;
}

} // namespace quorvel
