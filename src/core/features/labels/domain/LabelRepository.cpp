/*
 * Builds store keys, such as "images:42" for id 42 in the images scope.
 */
#include "core/features/labels/domain/LabelRepository.h"

namespace quorvel {

QString LabelRepository::storageKey(LabelScope scope, const QString &id)
{
    return labelScopeValue(scope) + u':' + id;
}

} // namespace quorvel
