#pragma once

#include "core/features/labels/domain/Label.h"
#include "core/features/labels/domain/LabelScope.h"
#include "core/storage/views/ListListenable.h"

#include <QPointer>

namespace quorvel {

class RecordStore;

// The labels of one scope, in key order. It follows the labels store and also the scope's legacy
// store ("tagsBox" for phrases, "imageFiltersBox" for images), which older parts of an import may
// still touch.
class ScopedLabelsListenable final : public ListListenable<Label>
{
public:
    ScopedLabelsListenable(LabelScope scope, RecordStore &labels, RecordStore &legacy, QObject *parent = nullptr);

    [[nodiscard]] LabelScope scope() const noexcept { return m_scope; }

protected:
    [[nodiscard]] List build() const override;

private:
    LabelScope m_scope;
    QPointer<RecordStore> m_labels;
};

} // namespace quorvel
