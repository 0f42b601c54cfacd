#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorvel {

// Brings any text to the form the search compares: lower case, "ё" folded into "е", and only the letters a-z and
// а-я and the digits left, in runs separated by single spaces, without a space at either end. Everything else
// (punctuation, line breaks, emoji, letters of other alphabets) separates words. The empty string is a valid result.
QString normalizeSearchText(QStringView text);

// The words of a normalised text in text order, duplicates kept; an empty text has no words.
QStringList splitWords(QStringView normalizedText);

// Whether a UTF-16 code unit survives normalisation as part of a word.
constexpr bool isSearchWordUnit(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9') || (unit >= u'\u0430' && unit <= u'\u044f');
}

} // namespace quorvel
