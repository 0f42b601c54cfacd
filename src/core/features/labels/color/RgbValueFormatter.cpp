/*
 * Checks a proposed colour component edit and returns it unchanged when it is acceptable; a
 * cleared field gets caret 0.
 */
#include "core/features/labels/color/RgbValueFormatter.h"

#include <QRegularExpression>

namespace quorvel {

std::optional<TextEditState> RgbValueFormatter::format(const TextEditState &proposed)
{
    static const QRegularExpression digits(QStringLiteral("^[0-9]{0,3}$"));

    if (proposed.text.isEmpty()) {
        return TextEditState{QString(), 0};
    }
    // The pattern's length limit keeps toInt within range: "255" and "007" pass, "256" is refused.
    if (digits.match(proposed.text).hasMatch() && proposed.text.toInt() < 256) {
        return proposed;
    }
    return std::nullopt;
}

} // namespace quorvel
