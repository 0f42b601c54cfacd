/*
 * Builds the count line from the library total, preceded by the found count when the list is
 * narrowed.
 */
#include "core/features/home/HomeCountText.h"

#include "core/common/QuantityText.h"

namespace quorvel {

QString HomeCountText::text(HomeViewMode mode, qsizetype total, qsizetype found, bool narrowed)
{
    // Any mode other than images counts as phrases.
    const QString library = mode == HomeViewMode::images ? QuantityText::images(total) : QuantityText::phrases(total);
    if (!narrowed) {
        return library;
    }
    return QStringLiteral("Найдено: ") + QuantityText::grouped(found) + QStringLiteral(" · ") + library;
}

} // namespace quorvel
