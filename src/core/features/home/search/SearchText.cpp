#include "core/features/home/search/SearchText.h"

namespace quorvel {

namespace {

// Code units of the ASCII and Cyrillic blocks lower-case one to one, and only А-Я and Ё among their capitals land in
// the kept range, so a text made of them alone needs no general case mapping.
constexpr bool isFastUnit(char16_t unit)
{
    return unit < 0x80 || (unit >= 0x0400 && unit <= 0x04ff);
}

// What a unit of a fast text, or of an already lower-cased text, becomes: the kept lower-case unit, or 0 for a
// separator. "ё" folds into "е".
constexpr char16_t foldUnit(char16_t unit)
{
    if (unit >= u'A' && unit <= u'Z') {
        return char16_t(unit + (u'a' - u'A'));
    }
    if (unit >= u'\u0410' && unit <= u'\u042f') {
        return char16_t(unit + (u'\u0430' - u'\u0410'));
    }
    if (unit == u'\u0401' || unit == u'\u0451') {
        return u'\u0435';
    }
    return isSearchWordUnit(unit) ? unit : char16_t(0);
}

// Keeps the folded units and turns every run of separators between them into one space. The result is never
// longer than the source, so it is written into one allocation.
QString cleanUp(QStringView source)
{
    QString result(source.size(), Qt::Uninitialized);
    QChar *out = result.data();
    qsizetype length = 0;
    bool pendingSpace = false;
    for (const QChar ch : source) {
        const char16_t unit = ch.unicode();
        const char16_t kept = foldUnit(unit);
        if (kept == 0) {
            pendingSpace = length > 0;
            continue;
        }
        if (pendingSpace) {
            out[length++] = QLatin1Char(' ');
            pendingSpace = false;
        }
        out[length++] = QChar(kept);
    }
    result.truncate(length);
    return result;
}

} // namespace

QString normalizeSearchText(QStringView text)
{
    // A hand-written scan instead of the clean-up regular expression "[^a-z\u0430-\u044f\u04510-9]+": it keeps
    // exactly the units of that class and turns every run of the others into one space, in one pass, which matters
    // when a whole library is normalised. Surrogate halves are separators like the characters they encode.
    for (const QChar ch : text) {
        const char16_t unit = ch.unicode();
        if (!isFastUnit(unit)) {
            // Full Unicode lower-casing first (it may change the length, as "İ" does).
            return cleanUp(text.toString().toLower());
        }
    }
    return cleanUp(text);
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
