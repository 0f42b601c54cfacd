/*
 * Translates text between two keyboard layouts through lookup tables built at compile time, one
 * per direction. Four key strings, matched by position, fill the tables, and each UTF-16 unit is
 * then replaced by a single array read. The search form runs that translation on the raw text and
 * normalises the result afterwards.
 */
#include "core/features/home/search/KeyboardLayout.h"

#include "core/features/home/search/SearchText.h"

#include <array>
#include <string_view>

namespace quorvel {

namespace {

// The keys of both layouts in the same order, unshifted and shifted.
constexpr std::u16string_view latinKeys = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`";
constexpr std::u16string_view cyrillicKeys = u"йцукенгшщзхъфывапролджэячсмитьбюё";
constexpr std::u16string_view shiftedLatinKeys = u"QWERTYUIOP{}ASDFGHJKL:\"ZXCVBNM<>~";
constexpr std::u16string_view shiftedCyrillicKeys = u"ЙЦУКЕНГШЩЗХЪФЫВАПРОЛДЖЭЯЧСМИТЬБЮЁ";
// pair() indexes the Cyrillic row by the Latin row's length, so rows of unequal length would read
// out of bounds or drop keys.
static_assert(latinKeys.size() == 33 && cyrillicKeys.size() == 33 && shiftedLatinKeys.size() == 33 &&
              shiftedCyrillicKeys.size() == 33);

// Every unit the keys above produce lies below U+0080 or within U+0400-U+045F, so two small arrays answer for all
// of them; 0 marks a unit that stays.
constexpr char16_t cyrillicBase = u'\u0400';
// Offsets run from 0 to 0x5F: "ё" (U+0451) lands at 0x51 and "Ё" (U+0401) at 0x01.
constexpr std::size_t cyrillicSpan = 0x60;

struct LayoutTables
{
    std::array<char16_t, 0x80> fromAscii{};
    std::array<char16_t, cyrillicSpan> fromCyrillic{};

    constexpr void pair(std::u16string_view latin, std::u16string_view cyrillic)
    {
        for (std::size_t i = 0; i < latin.size(); ++i) {
            fromAscii[latin[i]] = cyrillic[i];
            fromCyrillic[std::size_t(cyrillic[i] - cyrillicBase)] = latin[i];
        }
    }
};

constexpr LayoutTables makeTables()
{
    LayoutTables tables;
    tables.pair(latinKeys, cyrillicKeys);
    tables.pair(shiftedLatinKeys, shiftedCyrillicKeys);
    return tables;
}

constexpr LayoutTables tables = makeTables();

constexpr char16_t switchUnit(char16_t unit)
{
    char16_t switched = 0;
    if (unit < tables.fromAscii.size()) {
        switched = tables.fromAscii[unit];
    } else if (unit >= cyrillicBase && std::size_t(unit - cyrillicBase) < cyrillicSpan) {
        switched = tables.fromCyrillic[std::size_t(unit - cyrillicBase)];
    }
    // A zero entry means no key pair, so a digit or a space comes back unchanged.
    return switched == 0 ? unit : switched;
}

} // namespace

QString switchKeyboardLayout(QStringView text)
{
    QString switched(text.size(), Qt::Uninitialized);
    QChar *out = switched.data();
    for (const QChar ch : text) {
        *out++ = QChar(switchUnit(ch.unicode()));
    }
    return switched;
}

QString otherLayoutSearchQuery(QStringView rawText)
{
    const QString typed = normalizeSearchText(rawText);
    if (typed.isEmpty()) {
        return {};
    }
    QString other = normalizeSearchText(switchKeyboardLayout(rawText));
    // A query such as "123" has no keys to swap and would only repeat the same search.
    if (other == typed) {
        return {};
    }
    return other;
}

} // namespace quorvel
