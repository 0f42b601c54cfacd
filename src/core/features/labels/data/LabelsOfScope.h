#pragma once

#include "core/features/labels/domain/Label.h"
#include "core/features/labels/domain/LabelScope.h"

#include <QList>

namespace quorvel {

class RecordStore;

// The labels of the labels store that belong to `scope`, in key order.
[[nodiscard]] QList<Label> labelsOfScope(const RecordStore &labels, LabelScope scope);

} // namespace quorvel
