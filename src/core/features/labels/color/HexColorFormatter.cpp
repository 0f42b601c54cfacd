#include "core/features/labels/color/HexColorFormatter.h"

#include <QRegularExpression>

#include <algorithm>

namespace quorvel {

std::optional<TextEditState> HexColorFormatter::format(const TextEditState &proposed)
{
    static const QRegularExpression hexOnly(QStringLiteral("^[0-9A-F]*$"));

    const QString upper = proposed.text.toUpper();
    QString digits = upper;
    digits.remove(u'#');
    if (!hexOnly.match(digits).hasMatch()) {
        return std::nullopt;
    }
    digits.truncate(maxDigits);

    // The caret stays behind the same digit it followed in the proposal; the "#" is put back in front.
    const int caret = std::clamp(proposed.caret, 0, int(upper.size()));
    const auto digitsBefore = int(std::count_if(upper.cbegin(), upper.cbegin() + caret, [](QChar c) { return c != u'#'; }));
    return TextEditState{QLatin1Char('#') + digits, std::min(digitsBefore, int(digits.size())) + 1};
}

} // namespace quorvel
