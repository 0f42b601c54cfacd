/*
 * Rebuilds the label list of one scope on demand; both stores are watched, but build() takes its
 * rows from the labels store alone.
 */
#include "core/features/labels/data/ScopedLabelsListenable.h"

#include "core/features/labels/data/LabelsOfScope.h"
#include "core/storage/RecordStore.h"

namespace quorvel {

ScopedLabelsListenable::ScopedLabelsListenable(LabelScope scope, RecordStore &labels, RecordStore &legacy,
                                               QObject *parent)
    : ListListenable<Label>(parent), m_scope(scope), m_labels(&labels)
{
    watch(labels);
    watch(legacy);
}

ScopedLabelsListenable::List ScopedLabelsListenable::build() const
{
    // The QPointer turns null once the store is destroyed, and the list is then empty.
    if (m_labels.isNull())
        return {};
    return labelsOfScope(*m_labels, m_scope);
}

} // namespace quorvel
