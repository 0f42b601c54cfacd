/*
 * Reads all labels from the store, then removes those of other scopes; the rest keep their order.
 */
#include "core/features/labels/data/LabelsOfScope.h"

#include "core/storage/views/StoreRecords.h"

namespace quorvel {

QList<Label> labelsOfScope(const RecordStore &labels, LabelScope scope)
{
    QList<Label> all = recordsIn<Label>(labels);
    all.removeIf([scope](const Label &label) { return label.scope() != scope; });
    return all;
}

} // namespace quorvel
