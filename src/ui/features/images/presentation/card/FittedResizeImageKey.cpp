/*
 * Hashes the five fields that equality compares, so equal preview keys hash alike.
 */
#include "ui/features/images/presentation/card/FittedResizeImageKey.h"

namespace quorvel::ui {

size_t qHash(const FittedResizeImageKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.path, key.scale, key.targetWidth, key.targetHeight, int(key.fit));
}

} // namespace quorvel::ui
