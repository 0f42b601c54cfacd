/*
 * Converts colours to and from hexadecimal text and builds them from separate channels; alpha is
 * dropped on the way out and set to full on the way in.
 */
#include "core/theme/ColorCodec.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr int hexDigits = 6;

bool isAsciiHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

} // namespace

QString toHexRgb(Argb value)
{
    // Padding restores leading zeros that number() omits: 0xFF00000A gives "A", then "00000A".
    return QLatin1Char('#') + QString::number(value & 0x00FFFFFFu, 16).toUpper().rightJustified(hexDigits, u'0');
}

std::optional<Argb> parseHexRgb(const QString &text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(u'#')) {
        digits = digits.mid(1);
    }
    // Each character is checked because toUInt in base 16 also takes a 0x prefix, as in the
    // six-character "0x12AB".
    if (digits.size() != hexDigits || !std::all_of(digits.begin(), digits.end(), isAsciiHexDigit)) {
        return std::nullopt;
    }
    bool ok = false;
    const uint rgb = digits.toUInt(&ok, 16);
    if (!ok) {
        return std::nullopt;
    }
    return opaqueColor(Argb(rgb));
}

Argb colorValueFromRgb(int r, int g, int b)
{
    return color::fromChannels(0xFF, std::clamp(r, 0, 255), std::clamp(g, 0, 255), std::clamp(b, 0, 255));
}

} // namespace quorvel
