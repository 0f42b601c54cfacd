/*
 * Takes the sum of the code units modulo the palette size as the index, so "ab" and "ba" share a
 * colour.
 */
#include "core/features/transfer/common/DefaultTagColor.h"

namespace quorvel {

quint32 defaultTagColorFor(QStringView name)
{
    quint64 sum = 0;
    for (const QChar c : name)
        sum += c.unicode();
    return tagColorPalette[static_cast<std::size_t>(sum % tagColorPalette.size())];
}

} // namespace quorvel
